#pragma once
// A cyclic shift of one whole row or column by any number of cells, on a plain array of the
// letters; the solver plans with these and expands them into single player moves at the end.
#include <array>
#include <cstdint>
#include <vector>

#include "rules/BoardSize.h"
#include "rules/LineShift.h"
#include "solver/SolverMove.h"

namespace wordloop {

// Letters in letter order: cell = rules::CellOf(x, y).
using CellLetters = std::array<char, rules::kCells>;
// One bit per cell, bit `cell`.
using CellMask = uint64_t;
static_assert(rules::kCells <= 64, "a cell mask holds one bit per cell");

namespace detail {
// Bits 0, kCols, 2 kCols, ...: the cells of column 0.
constexpr CellMask FirstColumnMask() {
    CellMask mask = 0;
    for (int32_t y = 0; y < rules::kRows; ++y) {
        mask |= CellMask{1} << rules::CellOf(0, y);
    }
    return mask;
}
}  // namespace detail

struct LineShift {
    bool isRow = true;
    int32_t index = 0;  // the row (isRow) or the column
    int32_t delta = 0;  // every tile moves this many cells: +x to the right, +y down

    static int32_t CellOf(int32_t x, int32_t y) { return rules::CellOf(x, y); }
    static int32_t XOf(int32_t cell) { return rules::XOf(cell); }
    static int32_t YOf(int32_t cell) { return rules::YOf(cell); }
    static CellMask Bit(int32_t cell) { return CellMask{1} << cell; }
    static CellMask RowMask(int32_t y) {
        return ((CellMask{1} << rules::kCols) - 1) << rules::CellOf(0, y);
    }
    static CellMask ColumnMask(int32_t x) { return detail::FirstColumnMask() << x; }

    // The same shift as a delta in (-n/2, n/2] for a line of n cells: the fewest player moves.
    static int32_t Normalized(bool isRow, int32_t delta) {
        const int32_t n = rules::LineLength(isRow);
        const int32_t d = rules::Wrap(delta, n);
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
