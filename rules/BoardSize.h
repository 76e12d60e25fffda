#pragma once
// The board's size and its letter order: a level's letters fill the grid row by row from the
// top, each row from the left, so list index i is column i % kCols, row i / kCols.
#include <cstdint>

namespace wordloop::rules {

inline constexpr int32_t kCols = 6;
inline constexpr int32_t kRows = 8;
inline constexpr int32_t kCells = kCols * kRows;

constexpr bool InGrid(int32_t x, int32_t y) {
    return x >= 0 && x < kCols && y >= 0 && y < kRows;
}
constexpr int32_t CellOf(int32_t x, int32_t y) {
    return y * kCols + x;
}
constexpr int32_t XOf(int32_t cell) {
    return cell % kCols;
}
constexpr int32_t YOf(int32_t cell) {
    return cell / kCols;
}

}  // namespace wordloop::rules
