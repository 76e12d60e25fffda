// The saved game's text form: what a launch writes reads back whole, and anything it could not
// have written is refused with a message naming what is wrong.
#include "gameplay/SavedBoard.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/rules/BoardRows.h"

namespace wordloop::testing {
namespace {

using rules::Direction;
using rules::LevelState;
using rules::Move;
using rules::testing::LettersOf;
using rules::testing::ZRowsWith;

// CAT one move from reading along row 2; three moves made, one of them undone.
SavedBoard Played() {
    LevelState board({"CAT", "DOG"}, LettersOf(ZRowsWith({{2, "ATZZZC"}, {4, "DOGZZZ"}})));
    std::vector<LevelState> boards = {board};
    for (const Move& m :
         {Move{0, 2, Direction::Right}, Move{3, 0, Direction::Down}, Move{1, 5, Direction::Left}}) {
        board.Apply(m);
        board.Evaluate();
        boards.push_back(board);
    }
    // Played up to the third board, then one undo: the last one waits to be redone.
    return SavedBoard{7, boards[2], {boards[0], boards[1]}, {boards[3]}};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += (i == 0 ? "" : "\n") + lines[i];
    }
    return text;
}

TEST(SavedBoardTest, WhatIsWrittenReadsBackWhole) {
    const SavedBoard saved = Played();
    const std::string text = saved.ToText();
    EXPECT_EQ(Lines(text).front(), "WLB1 7 2 1");
    const SavedBoard back = SavedBoard::FromText(text);
    EXPECT_EQ(back.level, 7);
    EXPECT_EQ(back.state, saved.state);
    EXPECT_EQ(back.undo, saved.undo);
    EXPECT_EQ(back.redo, saved.redo);
    // A dealt board with no history at all.
    const SavedBoard dealt{1, saved.undo.front(), {}, {}};
    EXPECT_EQ(SavedBoard::FromText(dealt.ToText()).state, dealt.state);
}

TEST(SavedBoardTest, AnythingTheGameCouldNotHaveWrittenIsRefused) {
    const std::vector<std::string> good = Lines(Played().ToText());
    const auto with = [&](std::size_t line, const std::string& text) {
        std::vector<std::string> lines = good;
        lines.at(line) = text;
        return Joined(lines);
    };
    const auto without = [&](std::size_t line) {
        std::vector<std::string> lines = good;
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(line));
        return Joined(lines);
    };
    const SavedBoard played = Played();
    // Only the newest undo board kept: the history starts at move 1.
    const SavedBoard cut{played.level, played.state, {played.undo.back()}, played.redo};
    // The board in play with another board's count of moves.
    LevelState recounted = LevelState::FromText(good.at(1));
    recounted.Apply(Move{0, 7, Direction::Right});
    recounted.Apply(Move{0, 7, Direction::Left});
    // The same tiles, but one of them showing another letter.
    LevelState relettered = LevelState::FromText(good.at(1));
    relettered.PlaceLetter(5, 7, 'Q');
    const LevelState otherWords({"CAT", "DIG"}, LettersOf(ZRowsWith()));
    const LevelState sevenWords({"CAT", "DOG", "PEN", "SUN", "MAP", "HAT", "BOX"},
                                LettersOf(ZRowsWith()));
    struct Case {
        const char* what;
        std::string text;
        const char* message;  // a part of what the refusal says
    };
    const Case cases[] = {
        {"empty", "", "not of version WLB1"},
        {"another version", with(0, "WLB2 7 2 1"), "not of version WLB1"},
        {"a short first line", with(0, "WLB1 7 2"), "3 fields, not 4"},
        {"level 0", with(0, "WLB1 0 2 1"), "the level \"0\""},
        {"a negative level", with(0, "WLB1 -4 2 1"), "the level \"-4\""},
        {"a signed level", with(0, "WLB1 +7 2 1"), "the level \"+7\""},
        {"a level past the largest", with(0, "WLB1 2147483648 2 1"), "the level"},
        {"a count that is no number", with(0, "WLB1 7 two 1"), "an undo count \"two\""},
        {"a board too few", without(4), "3 boards, not 4"},
        {"a board too many", Joined(good) + "\n" + good.at(4), "5 boards, not 4"},
        {"a trailing line end", Joined(good) + "\n", "5 boards, not 4"},
        {"an unreadable board", with(2, "WL1 0 CAT"), "undo board 1 that cannot be read"},
        {"a board of other words", with(4, otherWords.ToText()), "redo board 1 of other words"},
        {"a history with a gap", with(3, good.at(4)), "undo board 2 that is not one move from"},
        {"a history that does not start at the deal", cut.ToText(), "at move 1, not 0"},
        {"a count out of step", with(1, recounted.ToText()), "at move 4, not 2"},
        {"a tile that changed its letter", with(1, relettered.ToText()), "not one move"},
        {"seven words", Joined({"WLB1 1 0 0", sevenWords.ToText()}), "7 words, not 1 to 6"},
        {"a word named twice",
         Joined({"WLB1 1 0 0", LevelState({"CAT", "CAT"}, LettersOf(ZRowsWith())).ToText()}),
         "\"CAT\" twice"},
        {"a two-letter word",
         Joined({"WLB1 1 0 0", LevelState({"AT"}, LettersOf(ZRowsWith())).ToText()}),
         "shorter than 3 letters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            SavedBoard::FromText(c.text);
            ADD_FAILURE() << "read without complaint";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace wordloop::testing
