#pragma once
// The cyclic shift of one whole row or column: every tile of the line moves the same number of
// cells, and the tiles pushed off one end come back in at the other.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "rules/BoardSize.h"

namespace wordloop::rules {

constexpr int32_t Wrap(int32_t value, int32_t n) {
    return ((value % n) + n) % n;
}

constexpr int32_t LineLength(bool isRow) {
    return isRow ? kCols : kRows;
}

// The cell (letter order) of position i along row or column `index`.
constexpr int32_t LineCell(bool isRow, int32_t index, int32_t i) {
    return isRow ? CellOf(i, index) : CellOf(index, i);
}

// Where the tile at position i of a line of n cells stands after the line moves `delta` cells.
constexpr int32_t ShiftedIndex(int32_t i, int32_t n, int32_t delta) {
    return Wrap(i + delta, n);
}

// The cell that the tile now on `cell` stands on after row or column `index` moves `delta`
// cells; cells off that line stay where they are.
constexpr int32_t ShiftedCell(int32_t cell, bool isRow, int32_t index, int32_t delta) {
    const int32_t x = XOf(cell);
    const int32_t y = YOf(cell);
    if (isRow) {
        return y == index ? CellOf(ShiftedIndex(x, kCols, delta), y) : cell;
    }
    return x == index ? CellOf(x, ShiftedIndex(y, kRows, delta)) : cell;
}

// Shifts row or column `index` of `cells`, a grid's worth of anything in letter order, by
// `delta` cells: +x to the right for a row, +y down for a column. An index off the grid throws
// std::out_of_range.
template <class Cells>
void ShiftLine(Cells& cells, bool isRow, int32_t index, int32_t delta) {
    if (index < 0 || index >= (isRow ? kRows : kCols)) {
        throw std::out_of_range(std::string(isRow ? "row " : "column ") + std::to_string(index) +
                                " is outside the grid");
    }
    const int32_t n = LineLength(isRow);
    const int32_t d = Wrap(delta, n);
    if (d == 0) {
        return;
    }
    std::array<typename Cells::value_type, std::max(kCols, kRows)> line{};
    for (int32_t i = 0; i < n; ++i) {
        line[static_cast<std::size_t>(ShiftedIndex(i, n, d))] =
            cells.at(static_cast<std::size_t>(LineCell(isRow, index, i)));
    }
    for (int32_t i = 0; i < n; ++i) {
        cells.at(static_cast<std::size_t>(LineCell(isRow, index, i))) =
            line[static_cast<std::size_t>(i)];
    }
}

}  // namespace wordloop::rules
