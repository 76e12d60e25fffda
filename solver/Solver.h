#pragma once
// Finds a move sequence that completes a level: after its last move, and not before, the
// game's own evaluation finds every target word at once.
#include <cstdint>
#include <string>
#include <vector>

#include "solver/SolverMove.h"

namespace wordloop {

struct Solution {
    std::vector<SolverMove> moves;
};

class Solver {
  public:
    // `letters`: the dealt letters in the game's letter order (at least 48 one-character
    // strings; any past the 48th are ignored, as on the board). `words`: the level's 1 to 6
    // distinct target words of 3 to 8 letters A to Z, at most 42 letters together, all of them
    // dealt. Bad input throws std::invalid_argument. Throws std::logic_error if no solution is
    // found within the solver's bounds, which would be a fault in the solver.
    //
    // Picks a slot for every word (several layouts, the shortest solution wins), brings the
    // letters there, and replays the moves with the game's evaluation and its carried marks,
    // cutting the sequence at the first completion. A solution may end with a move and its
    // undo that let stale marks settle. Row moves press the row's tile in column 0, column
    // moves the column's tile in row 0. The result depends only on the input.
    static Solution Solve(const std::vector<std::string>& letters,
                          const std::vector<std::string>& words);

    // Replays `moves` on the dealt letters with an evaluation after every move, starting with
    // unmarked tiles, and tells whether the level completes exactly at the last move. An empty
    // sequence never completes. Bad letters or words throw std::invalid_argument, a move outside
    // the grid std::out_of_range.
    static bool Verify(const std::vector<std::string>& letters,
                       const std::vector<std::string>& words, const std::vector<SolverMove>& moves);
};

}  // namespace wordloop
