#pragma once
// The level in play as the game keeps it between launches: the level number, the board (words,
// tiles, marks, moves) and its undo and redo history. Its text form is versioned and strict:
// whatever the game could not have written is refused, naming what is wrong, so a damaged or
// foreign record is dropped rather than played.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rules/LevelState.h"

namespace wordloop {

struct SavedBoard {
    // The first version of the text form; a reader refuses any other.
    static constexpr std::string_view kTextVersion = "WLB1";

    int32_t level = 1;
    rules::LevelState state;
    std::vector<rules::LevelState> undo;  // oldest (the dealt board) first
    std::vector<rules::LevelState> redo;  // last undone last

    // A header line "WLB1 LEVEL UNDO REDO", then one line per board in the board's own text
    // form: the board in play, the undo list, the redo list.
    std::string ToText() const;
    // Throws std::invalid_argument, naming the line and what is wrong with it, for anything
    // ToText could not have written: another version, a bad count or board, boards of other
    // words, or a history whose neighbouring boards are not one move apart.
    static SavedBoard FromText(std::string_view text);
};

}  // namespace wordloop
