#pragma once
// A level in play as one value: the target words, the 48 tiles (letter, identity, carried
// mark) and the moves made. The game, its undo history, the store and the solver all hold
// this one value, so a level can be compared, copied, saved and read back whole.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rules/LetterGrid.h"
#include "rules/Move.h"
#include "rules/WordMatch.h"

namespace wordloop::rules {

class LevelState {
  public:
    // The first version of the text form; a reader refuses any other.
    static constexpr std::string_view kTextVersion = "WL1";

    // A fresh board: `letters` laid out in letter order (see LetterGrid), no marks, no moves.
    LevelState(std::vector<std::string> words, const std::vector<std::string>& letters);

    const std::vector<std::string>& words() const { return words_; }
    const LetterGrid& grid() const { return grid_; }
    int32_t moves() const { return moves_; }

    // Shifts the move's line through the one shift the rules have, and counts the move. The
    // marks move with their tiles until the next evaluation. Throws std::out_of_range for a
    // tile outside the grid.
    void Apply(const Move& move);

    // The verdict after a finished move: word matching with the carried marks, then the marks
    // of this evaluation replace them.
    MatchResult Evaluate();

    // Takes `layout`'s tiles and move count, each tile keeping the mark it carries here: a
    // board restored from the history is judged like any board a move led to. Throws
    // std::invalid_argument when `layout` is another level's board.
    void TakeLayout(const LevelState& layout);

    // Puts `letter` on the tile at (x, y), keeping its identity and mark: for tools and tests
    // that set a board up by hand. Checked access, as LetterGrid's.
    void PlaceLetter(int32_t x, int32_t y, char letter);

    // The words some tile is marked for, in list order: what the labels show as found.
    std::vector<std::string> MarkedWords() const;

    // A compact line that reads back to an equal state: version, moves, words, letters, tile
    // identities (two digits each), marks ('.' or the word's index in base 36).
    std::string ToText() const;
    // Throws std::invalid_argument, naming what is wrong, for anything ToText could not have
    // written: another version, a bad field, identities that are not one of each tile, a mark
    // of no word.
    static LevelState FromText(std::string_view text);

    bool operator==(const LevelState&) const = default;

  private:
    LevelState(std::vector<std::string> words, LetterGrid grid, int32_t moves);

    std::vector<std::string> words_;
    LetterGrid grid_;
    int32_t moves_ = 0;
};

}  // namespace wordloop::rules
