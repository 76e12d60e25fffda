#include "rules/LevelState.h"

#include "rules/MoveBetween.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/rules/BoardRows.h"

namespace wordloop::rules {
namespace {

using testing::LettersOf;
using testing::ZRowsWith;

// CAT one step from reading along row 2, DOG already down column 5.
LevelState Fixture() {
    return LevelState(
        {"CAT", "DOG"},
        LettersOf(ZRowsWith({{0, "ZZZZZD"}, {1, "ZZZZZO"}, {2, "ATZZZG"}, {3, "ZZZZZZ"}})));
}

TEST(LevelStateTest, AMoveShiftsItsLineWithTheTilesIdentitiesAndCountsOne) {
    LevelState state = Fixture();
    EXPECT_EQ(state.moves(), 0);
    EXPECT_EQ(state.grid().TileId(0, 2), 12);
    state.Apply(Move{0, 2, Direction::Right});
    EXPECT_EQ(state.moves(), 1);
    EXPECT_EQ(state.grid().Row(2), "GATZZZ");
    // The tile dealt to cell 12 (the A) now stands one cell to the right; the G wrapped round.
    EXPECT_EQ(state.grid().TileId(1, 2), 12);
    EXPECT_EQ(state.grid().TileId(0, 2), 17);
    EXPECT_THROW(state.Apply(Move{6, 0, Direction::Up}), std::out_of_range);
    EXPECT_EQ(state.moves(), 1);
}

TEST(LevelStateTest, EvaluationMarksFoundWordsAndTheirTilesCarryTheMarks) {
    LevelState state = Fixture();
    const MatchResult first = state.Evaluate();
    EXPECT_EQ(first.foundWords, std::vector<std::string>{"DOG"});
    EXPECT_FALSE(first.complete);
    EXPECT_EQ(state.MarkedWords(), std::vector<std::string>{"DOG"});
    EXPECT_EQ(state.grid().Mark(5, 1), 1);

    // Row 2 moved left takes the G out of DOG and into no word; CAT still lacks its C.
    state.Apply(Move{0, 2, Direction::Left});
    EXPECT_EQ(state.grid().Mark(4, 2), 1) << "a mark moves with its tile until evaluated";
    state.Evaluate();
    EXPECT_TRUE(state.MarkedWords().empty());
}

// A level-213 board one move from spelling all six words down the columns. The I that moves
// from FRIDAY's column into EVICTION's still carries FRIDAY's mark, which held EVICTION back
// for one more move although every word reads in tiles of its own.
TEST(LevelStateTest, TheMoveThatSpellsEveryWordEndsTheLevelWhateverTheCarriedMarks) {
    LevelState state({"EVICTION", "PARTNER", "FRIDAY", "VACATION", "BELIEVER", "SHARP"},
                     LettersOf({"VBPSFE", "AEAHRV", "LRAIIC", "AITRDC", "TENPAT", "IVEOYI",
                                "OERNGO", "NRMJKN"}));
    EXPECT_EQ(state.Evaluate().foundWords, std::vector<std::string>{"FRIDAY"});
    state.Apply(Move{0, 2, Direction::Right});
    EXPECT_EQ(state.grid().Mark(5, 2), 2) << "FRIDAY's I, carried into EVICTION's column";

    const MatchResult result = state.Evaluate();
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(result.foundWords, state.words());
    EXPECT_EQ(state.MarkedWords(), state.words());
    // Each word down its column: EVICTION 5, PARTNER 2, FRIDAY 4, VACATION 0, BELIEVER 1, SHARP 3.
    const std::vector<int32_t> columnOf = {5, 2, 4, 0, 1, 3};
    for (std::size_t w = 0; w < columnOf.size(); ++w) {
        for (int32_t k = 0; k < static_cast<int32_t>(state.words()[w].size()); ++k) {
            EXPECT_EQ(state.grid().Mark(columnOf[w], k), static_cast<int32_t>(w))
                << state.words()[w] << " letter " << k;
        }
    }
}

TEST(LevelStateTest, EqualOnlyWhenWordsTilesMarksAndMovesAllAgree) {
    const LevelState a = Fixture();
    LevelState moved = a;
    moved.Apply(Move{0, 2, Direction::Right});
    EXPECT_NE(moved, a);
    moved.Apply(Move{0, 2, Direction::Left});
    EXPECT_NE(moved, a) << "the same letters after two moves";
    LevelState marked = a;
    marked.Evaluate();
    EXPECT_NE(marked, a);
    EXPECT_NE(LevelState({"CAT"}, LettersOf(ZRowsWith())),
              LevelState({"DOG"}, LettersOf(ZRowsWith())));
    EXPECT_EQ(Fixture(), a);
}

TEST(LevelStateTest, TheTextFormReadsBackToAnEqualState) {
    LevelState state = Fixture();
    state.Evaluate();
    state.Apply(Move{5, 3, Direction::Down});
    state.Apply(Move{0, 2, Direction::Right});
    for (const LevelState& s : {Fixture(), state}) {
        const std::string text = s.ToText();
        EXPECT_EQ(text.find('\n'), std::string::npos);
        EXPECT_EQ(LevelState::FromText(text), s) << text;
    }
    EXPECT_EQ(Fixture().ToText().substr(0, 14), "WL1 0 CAT,DOG ");
}

TEST(LevelStateTest, TheTextFormRefusesWhatCouldNotHaveBeenWritten) {
    const std::string good = Fixture().ToText();
    const auto field = [&](int n) {
        std::size_t at = 0;
        for (int i = 0; i < n; ++i) {
            at = good.find(' ', at) + 1;
        }
        return at;
    };
    const auto with = [&](int n, const std::string& value) {
        const std::size_t at = field(n);
        const std::size_t end = good.find(' ', at);
        return good.substr(0, at) + value + (end == std::string::npos ? "" : good.substr(end));
    };
    std::string swappedIds = good;
    swappedIds[field(4) + 1] = '1';  // tile 00 becomes a second tile 01
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"empty", "", "version"},
        {"another version", "WL2" + good.substr(3), "version"},
        {"a field short", good.substr(0, good.rfind(' ')), "fields"},
        {"negative moves", with(1, "-3"), "move count"},
        {"moves not a number", with(1, "x"), "move count"},
        {"a lowercase word", with(2, "cat,DOG"), "word"},
        {"an empty word", with(2, "CAT,,DOG"), "word"},
        {"a letter off the alphabet", with(3, std::string(47, 'Z') + "?"), "letter"},
        {"letters short", with(3, std::string(47, 'Z')), "letters"},
        {"a tile twice", swappedIds, "tile"},
        {"a tile past the last", with(4, "48" + good.substr(field(4) + 2, 94)), "tile"},
        {"a mark of no word", with(5, "2" + std::string(47, '.')), "word"},
    };
    for (const Case& c : cases) {
        try {
            LevelState::FromText(c.text);
            ADD_FAILURE() << c.name << ": read back";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.name << ": " << e.what();
        }
    }
}

// A restored state is shown as the move it amounts to: every one-cell shift is told back, and
// anything else is none.
TEST(MoveBetweenTest, TellsTheOneShiftBetweenTwoBoards) {
    const LevelState start = Fixture();
    for (const Move move : {Move{0, 0, Direction::Left}, Move{0, 7, Direction::Right},
                            Move{0, 0, Direction::Up}, Move{5, 0, Direction::Down}}) {
        LevelState moved = start;
        moved.Apply(move);
        EXPECT_EQ(MoveBetween(start.grid(), moved.grid()), move);
        EXPECT_EQ(MoveBetween(moved.grid(), start.grid()),
                  (Move{move.column, move.row, Opposite(move.dir)}));
    }
    EXPECT_EQ(MoveBetween(start.grid(), start.grid()), std::nullopt);
    LevelState twice = start;
    twice.Apply(Move{0, 1, Direction::Right});
    twice.Apply(Move{0, 1, Direction::Right});
    EXPECT_EQ(MoveBetween(start.grid(), twice.grid()), std::nullopt);
    LevelState two = start;
    two.Apply(Move{0, 1, Direction::Right});
    two.Apply(Move{2, 0, Direction::Up});
    EXPECT_EQ(MoveBetween(start.grid(), two.grid()), std::nullopt);
}

}  // namespace
}  // namespace wordloop::rules
