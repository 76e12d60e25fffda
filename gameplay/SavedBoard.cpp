/*
 * Writes a game in progress as text and reads it back, refusing text whose boards do not form one
 * playable history. ToText puts a header line first, then one line per board: the board in play,
 * the undo list, the redo list. FromText relies on that order: the header's counts fix how many
 * lines there must be and where each list begins. The boards read are then joined into a single
 * line of play, in which neighbours must be exactly one move apart.
 */
#include "gameplay/SavedBoard.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <utility>

#include "rules/BoardSize.h"
#include "rules/MoveBetween.h"
#include "rules/TextFields.h"

namespace wordloop {

namespace {

// The level table never gives more words than the six slots.
constexpr std::size_t kMaxWords = 6;
constexpr std::size_t kMinWordLength = 3;

// Being noreturn lets callers go on without a return after it: Count may dereference its value,
// and the board reader's catch needs no result.
[[noreturn]] void Refuse(const std::string& what) {
    throw std::invalid_argument("a saved game " + what);
}

// `least` is inclusive: 1 for the level, 0 for the history counts, so an empty undo or redo list
// is accepted.
int32_t Count(std::string_view field, const char* what, int32_t least) {
    const std::optional<int32_t> value = rules::ParseWholeNumber(field);
    if (!value || *value < least) {
        Refuse("has " + std::string(what) + " \"" + std::string(field) +
               "\", not a whole number from " + std::to_string(least));
    }
    return *value;
}

// Which tile shows which letter: a board's letters follow their tiles through every move.
std::array<char, rules::kCells> LetterOfTile(const rules::LetterGrid& grid) {
    // Indexed by tile id rather than by cell, so two boards one shift apart give equal arrays
    // although their letters lie in different cells.
    std::array<char, rules::kCells> letters{};
    grid.ForEachTile([&](int32_t cell, char letter, int32_t, int32_t) {
        letters.at(static_cast<std::size_t>(grid.TileId(rules::XOf(cell), rules::YOf(cell)))) =
            letter;
    });
    return letters;
}

void CheckWords(const std::vector<std::string>& words) {
    if (words.empty() || words.size() > kMaxWords) {
        Refuse("has " + std::to_string(words.size()) + " words, not 1 to 6");
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i].size() < kMinWordLength) {
            Refuse("has the word \"" + words[i] + "\", shorter than 3 letters");
        }
        // Comparing with the earlier words only is enough, as it meets each pair once.
        for (std::size_t j = 0; j < i; ++j) {
            if (words[j] == words[i]) {
                Refuse("names the word \"" + words[i] + "\" twice");
            }
        }
    }
}

// `next` must be `before` with one more move: its line shifted by one cell, tiles keeping their
// letters, the count one higher.
void CheckStep(const rules::LevelState& before, const rules::LevelState& next,
               const std::string& where) {
    if (next.words() != before.words()) {
        Refuse("has " + where + " of other words");
    }
    // The second test catches a grid whose tiles moved properly but where a tile changed its
    // letter on the way.
    if (!rules::MoveBetween(before.grid(), next.grid()) ||
        LetterOfTile(before.grid()) != LetterOfTile(next.grid())) {
        Refuse("has " + where + " that is not one move from the board before it");
    }
    if (next.moves() != before.moves() + 1) {
        Refuse("has " + where + " at move " + std::to_string(next.moves()) + ", not " +
               std::to_string(before.moves() + 1));
    }
}

}  // namespace

std::string SavedBoard::ToText() const {
    std::string text(kTextVersion);
    text += ' ' + std::to_string(level) + ' ' + std::to_string(undo.size()) + ' ' +
            std::to_string(redo.size());
    // The board in play comes before both lists, so it is on line index 1 whatever their lengths.
    // Each board must fit on one line, because FromText splits at line breaks.
    text += '\n' + state.ToText();
    for (const rules::LevelState& s : undo) {
        text += '\n' + s.ToText();
    }
    for (const rules::LevelState& s : redo) {
        text += '\n' + s.ToText();
    }
    return text;
}

SavedBoard SavedBoard::FromText(std::string_view text) {
    const std::vector<std::string_view> lines = rules::SplitFields(text, '\n');
    const std::vector<std::string_view> header = rules::SplitFields(lines.front(), ' ');
    // Tested before the number of fields, so text of another version is refused for its version
    // and not for a header laid out differently.
    if (header.front() != kTextVersion) {
        Refuse("is not of version " + std::string(kTextVersion));
    }
    if (header.size() != 4) {
        Refuse("has a first line of " + std::to_string(header.size()) + " fields, not 4");
    }
    const int32_t level = Count(header[1], "the level", 1);
    const int32_t undoCount = Count(header[2], "an undo count", 0);
    const int32_t redoCount = Count(header[3], "a redo count", 0);
    // Header and board in play make the 2: with 3 undo boards and 1 redo board the text must have
    // 6 lines. Once this holds, the line indexes used below are all in range.
    if (lines.size() !=
        2 + static_cast<std::size_t>(undoCount) + static_cast<std::size_t>(redoCount)) {
        // Widened to 64 bits because two large counts from the header could overflow a 32-bit sum.
        Refuse("has " + std::to_string(lines.size() - 1) + " boards, not " +
               std::to_string(1 + static_cast<int64_t>(undoCount) + redoCount));
    }

    const auto board = [&](std::size_t line, const std::string& what) {
        try {
            return rules::LevelState::FromText(lines.at(line));
        } catch (const std::invalid_argument& e) {
            // Rethrown through Refuse so that the message also says which board failed.
            Refuse("has " + what + " that cannot be read (" + e.what() + ")");
        }
    };
    const auto undoAt = static_cast<std::size_t>(2);
    const auto redoAt = undoAt + static_cast<std::size_t>(undoCount);
    SavedBoard saved{level, board(1, "a board in play"), {}, {}};
    // Checking the words of this board is enough: CheckStep later demands the same words of every
    // neighbour in the history.
    CheckWords(saved.state.words());
    for (std::size_t i = 0; i < static_cast<std::size_t>(undoCount); ++i) {
        saved.undo.push_back(board(undoAt + i, "undo board " + std::to_string(i + 1)));
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(redoCount); ++i) {
        saved.redo.push_back(board(redoAt + i, "redo board " + std::to_string(i + 1)));
    }

    // The history is one line of boards, each one move after the one before it: the undo list
    // from the dealt board, the board in play, then the redo list from its far end.
    std::vector<const rules::LevelState*> line;
    for (const rules::LevelState& s : saved.undo) {
        line.push_back(&s);
    }
    line.push_back(&saved.state);
    // The redo list is walked backwards because its last board is the one nearest to the board in
    // play.
    for (auto it = saved.redo.rbegin(); it != saved.redo.rend(); ++it) {
        line.push_back(&*it);
    }
    // With no undo boards this is the board in play itself. Together with CheckStep's count it
    // puts board i at move i, so after 3 undo boards the board in play must be at move 3.
    if (line.front()->moves() != 0) {
        Refuse("starts its history at move " + std::to_string(line.front()->moves()) + ", not 0");
    }
    for (std::size_t i = 1; i < line.size(); ++i) {
        const std::size_t undone = saved.undo.size();
        // Names the board by its place in the saved lists, counted from 1. With 2 undo and 2 redo
        // boards the line has 5 entries: index 1 is undo board 2, index 2 the board in play, index
        // 3 redo board 2 and index 4 redo board 1.
        const std::string where = i < undone    ? "undo board " + std::to_string(i + 1)
                                  : i == undone ? std::string("the board in play")
                                                : "redo board " + std::to_string(line.size() - i);
        CheckStep(*line[i - 1], *line[i], where);
    }
    return saved;
}

}  // namespace wordloop
