#pragma once
// Boards for the tests, written as rows of letters, row 0 first, and sets of their cells.
#include <cstddef>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "rules/BoardSize.h"

namespace wordloop::rules::testing {

using Rows = std::vector<std::string>;

// Z everywhere (no target word in these tests holds a Z), with the given rows replaced.
inline Rows ZRowsWith(std::initializer_list<std::pair<int, std::string>> rows = {}) {
    Rows r(static_cast<std::size_t>(kRows), std::string(static_cast<std::size_t>(kCols), 'Z'));
    for (const auto& [y, text] : rows) {
        r.at(static_cast<std::size_t>(y)) = text;
    }
    return r;
}

// The rows as a letter list in letter order.
inline std::vector<std::string> LettersOf(const Rows& rows) {
    std::vector<std::string> letters;
    for (const std::string& row : rows) {
        for (const char c : row) {
            letters.emplace_back(1, c);
        }
    }
    return letters;
}

// Sets of cells as (x, y), for what an evaluation marks.
using Cells = std::set<std::pair<int, int>>;

inline Cells RowCells(int y, int x0, int len) {
    Cells c;
    for (int k = 0; k < len; ++k) {
        c.insert({x0 + k, y});
    }
    return c;
}

inline Cells ColumnCells(int x, int y0, int len) {
    Cells c;
    for (int k = 0; k < len; ++k) {
        c.insert({x, y0 + k});
    }
    return c;
}

inline Cells Join(Cells a, const Cells& b) {
    a.insert(b.begin(), b.end());
    return a;
}

}  // namespace wordloop::rules::testing
