#pragma once
// Which one-cell shift turns one board into another, told by where the tiles went: how a view
// animates a restored state (an undo, a redo) as the move it amounts to.
#include <optional>

#include "rules/LetterGrid.h"
#include "rules/Move.h"

namespace wordloop::rules {

// The move that carries every tile of `from` to where it stands in `to`, pressed on the first
// tile of its line; nullopt when no single one-cell shift does (the same board included).
std::optional<Move> MoveBetween(const LetterGrid& from, const LetterGrid& to);

}  // namespace wordloop::rules
