#pragma once
// Where a word can be read: left to right along a row or top to bottom along a column, inside
// the grid, never wrapping. Both the deal's test and word matching visit these places in the
// same order: rows from the top, columns from the left, across before down at one start cell.
#include <cstdint>

#include "rules/BoardSize.h"

namespace wordloop::rules {

struct Reading {
    int32_t x = 0;  // the first letter's cell
    int32_t y = 0;
    bool across = true;  // along the row; otherwise down the column

    int32_t XAt(int32_t k) const { return across ? x + k : x; }
    int32_t YAt(int32_t k) const { return across ? y : y + k; }
};

// Calls `visit(reading)` for every place a word of `length` letters fits, in visiting order,
// until one call returns true. Returns whether one did.
template <class Visit>
bool VisitReadings(int32_t length, Visit&& visit) {
    for (int32_t y = 0; y < kRows; ++y) {
        for (int32_t x = 0; x < kCols; ++x) {
            if (kCols - x >= length && visit(Reading{x, y, true})) {
                return true;
            }
            if (kRows - y >= length && visit(Reading{x, y, false})) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace wordloop::rules
