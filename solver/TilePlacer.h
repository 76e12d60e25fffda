#pragma once
// Brings the wanted letter onto every target cell, one cell at a time, without disturbing the
// cells already placed.
//
// Why this always succeeds: a row shift and a column shift that cross in one cell only share
// that cell, so their commutator (row, column, row back, column back) moves exactly three
// cells: the crossing, one cell of the row and one of the column (an "L"). Any three distinct
// cells can be brought into such an L by at most two shifts (three cells in distinct rows and
// columns: one row shift puts two in a column, one column shift then puts the third in a row
// with one of them; two cells in a line and the third off it: one shift of the third's line;
// all three in one line: one shift takes a cell off the line, then as before), and undoing
// those shifts afterwards turns the L's commutator into a three-cycle of the original three
// cells. Placing letter l on target t: some unplaced tile s carries l (the deal holds every
// word letter, and placed cells use up only their own), and at most 41 cells are placed, so at
// least 7 are not, leaving a third cell u besides s and t. The three-cycle s -> t -> u -> s puts
// l on t and leaves every placed cell alone. Parity never gets in the way: a three-cycle is an
// even permutation, but only the target cells must end right, and u takes whatever the cycle
// leaves there. (With an even number of rows and of columns every single shift is odd, so every
// arrangement of the 48 tiles is reachable as well; the solver never needs that.)
//
// The cheaper macros tried first (one or two plain shifts, a shift conjugated by one of the
// other direction, commutators on an L whose corner is free, all of them optionally behind a
// setup shift) are only shortcuts; ThreeCycle is the guarantee.
#include <array>
#include <cstdint>
#include <vector>

#include "solver/LineShift.h"

namespace wordloop {

struct PlacementTarget {
    int32_t cell = 0;
    char letter = ' ';
};

class TilePlacer {
  public:
    // Targets must hold distinct cells, and `letters` must hold every target letter at least
    // as often as the targets want it (the solver checks this before).
    TilePlacer(const CellLetters& letters, std::vector<PlacementTarget> targets);

    // The shifts that place every target. Throws std::logic_error if a planned step fails to
    // keep a placed cell or to place its target, which would be a fault in the planner.
    std::vector<LineShift> Run();

    const CellLetters& Letters() const { return letters_; }

    // Shifts that move the tile on cell a to b, the one on b to c and the one on c to a, and
    // leave every other cell as it is: at most two setup shifts, a commutator, and the setup
    // undone. Throws std::invalid_argument unless the cells are distinct.
    static std::vector<LineShift> ThreeCycle(int32_t a, int32_t b, int32_t c);

  private:
    static constexpr int32_t kMaxSteps = 8;
    static constexpr int32_t kNoCost = 1 << 20;

    struct Macro {
        std::array<LineShift, kMaxSteps> steps{};
        int32_t count = 0;
        int32_t cost = kNoCost;
        int32_t target = -1;  // index into targets_
    };

    struct Setup {
        LineShift shift;
        CellMask fixedAfter = 0;  // the placed cells as they stand after the shift
        bool free = false;        // the shift moves no placed cell
    };

    void FixMatched();
    // The cheapest single line shift, two free shifts, conjugated shift or commutator moving
    // the tile on s to t while no cell of `fixed` changes. Keeps `best` if nothing is cheaper.
    static void DirectMacros(int32_t s, int32_t t, CellMask fixed, int32_t extraCost, Macro& best,
                             const Macro& prefix, const Macro& suffix);
    void SetupMacros(int32_t s, int32_t t, const std::vector<Setup>& setups, Macro& best) const;
    Macro Fallback(int32_t s, int32_t t) const;
    void Apply(const Macro& macro);
    // Targets that hold their letter after `macro`, its own included.
    int32_t Placed(const Macro& macro) const;

    CellLetters letters_;
    std::vector<PlacementTarget> targets_;  // still unplaced
    CellMask fixed_ = 0;                    // cells already placed
    std::vector<LineShift> shifts_;
};

}  // namespace wordloop
