#pragma once
// A cyclic shift of one whole row or column by any number of cells, on a plain array of the 48
// letters; the solver plans with these and expands them into single player moves at the end.
#include <array>
#include <cstdint>
#include <vector>

#include "solver/LetterGrid.h"
#include "solver/SolverMove.h"

namespace wordloop {

// Letters row by row from the top, each row from the left: cell = y * 6 + x.
using CellLetters = std::array<char, LetterGrid::kCells>;
// One bit per cell, bit `cell`.
using CellMask = uint64_t;

struct LineShift {
    bool isRow = true;
    int32_t index = 0;  // the row (isRow) or the column
    int32_t delta = 0;  // every tile moves this many cells: +x to the right, +y down

    static int32_t CellOf(int32_t x, int32_t y) { return y * LetterGrid::kCols + x; }
    static int32_t XOf(int32_t cell) { return cell % LetterGrid::kCols; }
    static int32_t YOf(int32_t cell) { return cell / LetterGrid::kCols; }
    static CellMask Bit(int32_t cell) { return CellMask{1} << cell; }
    static CellMask RowMask(int32_t y) { return CellMask{0x3F} << (y * LetterGrid::kCols); }
    static CellMask ColumnMask(int32_t x) { return CellMask{0x041041041041} << x; }

    // The same shift as a delta in (-n/2, n/2] for a line of n cells: the fewest player moves.
    static int32_t Normalized(bool isRow, int32_t delta) {
        const int32_t n = isRow ? LetterGrid::kCols : LetterGrid::kRows;
        const int32_t d = ((delta % n) + n) % n;
        return d > n / 2 ? d - n : d;
    }

    // Player moves this shift takes.
    int32_t Cost() const {
        const int32_t d = Normalized(isRow, delta);
        return d < 0 ? -d : d;
    }
    LineShift Inverse() const { return LineShift{isRow, index, -delta}; }
    CellMask LineMask() const { return isRow ? RowMask(index) : ColumnMask(index); }

    // The cell the tile now on `cell` stands on after the shift.
    int32_t MapCell(int32_t cell) const;
    CellMask MapMask(CellMask mask) const;
    void ApplyTo(CellLetters& letters) const;
    // Appends the single moves, all in one direction, that make up this shift.
    void AppendMoves(std::vector<SolverMove>& moves) const;

    // The same overall effect with fewer moves: shifts of parallel lines commute, so within
    // every run of row shifts (or of column shifts) the shifts of one line are merged, and
    // lines that end up unmoved are dropped.
    static std::vector<LineShift> Simplify(const std::vector<LineShift>& shifts);
};

}  // namespace wordloop
