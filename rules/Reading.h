#pragma once
// Where a word can be read: left to right along a row or top to bottom along a column, inside
// the grid, never wrapping. Both the deal's test and word matching visit these places in the
// same order: rows from the top, columns from the left, across before down at one start cell.
#include <cstdint>

#include "rules/BoardSize.h"

namespace wordloop::rules {

// The two ways of reading, as types, so that each reading loop is compiled for its direction.
struct Across {
    static constexpr int32_t dx = 1;
    static constexpr int32_t dy = 0;
};
struct Down {
    static constexpr int32_t dx = 0;
    static constexpr int32_t dy = 1;
};

// Calls `visit(x, y, Across{})` or `visit(x, y, Down{})` for every place a word of `length`
// letters fits, (x, y) being its first letter's cell, in visiting order, until one call returns
// true. Returns whether one did.
template <class Visit>
bool VisitReadings(int32_t length, Visit&& visit) {
    for (int32_t y = 0; y < kRows; ++y) {
        for (int32_t x = 0; x < kCols; ++x) {
            if (kCols - x >= length && visit(x, y, Across{})) {
                return true;
            }
            if (kRows - y >= length && visit(x, y, Down{})) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace wordloop::rules
