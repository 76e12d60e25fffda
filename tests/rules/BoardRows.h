#pragma once
// Boards for the tests, written as eight rows of six letters, row 0 first.
#include <cstddef>
#include <initializer_list>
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

}  // namespace wordloop::rules::testing
