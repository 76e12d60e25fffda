/*
 * Turns a level number into the lengths of the words to draw. A constant table holds one row per
 * range of levels, LevelRowFor picks the row, and WordLengths spreads its draws into one entry per
 * word. The references and spans handed out point into that table and stay valid for the whole
 * program.
 */
#include "rules/LevelTable.h"

#include <array>
#include <limits>

namespace wordloop::rules {

namespace {

// Each inner pair is a length and a count, so {3, 2} means two words of three letters. Rows must
// stay in ascending order because the first match wins. The last row needs the most letters, 5 + 6
// + 7 + 3 * 8 = 42.
constexpr std::array<LevelRow, 28> kLevelTable{{
    {3, {{{3, 1}}}},
    {7, {{{4, 1}}}},
    {12, {{{5, 1}}}},
    {15, {{{3, 2}}}},
    {20, {{{3, 1}, {4, 1}}}},
    {25, {{{4, 1}, {4, 1}}}},
    {30, {{{3, 3}}}},
    {35, {{{3, 2}, {4, 1}}}},
    {40, {{{3, 1}, {4, 1}, {5, 1}}}},
    {45, {{{4, 1}, {5, 1}, {6, 1}}}},
    {50, {{{3, 2}, {4, 2}}}},
    {55, {{{4, 2}, {5, 2}}}},
    {60, {{{5, 2}, {6, 2}}}},
    {65, {{{3, 2}, {4, 2}, {5, 1}}}},
    {70, {{{3, 1}, {4, 2}, {5, 1}, {6, 1}}}},
    {75, {{{4, 2}, {5, 1}, {6, 2}}}},
    {80, {{{4, 1}, {5, 1}, {6, 2}, {7, 1}}}},
    {85, {{{5, 1}, {6, 2}, {7, 2}}}},
    {90, {{{3, 4}, {4, 2}}}},
    {95, {{{3, 3}, {4, 2}, {5, 1}}}},
    {100, {{{3, 2}, {4, 2}, {5, 1}, {6, 1}}}},
    {105, {{{3, 1}, {4, 2}, {5, 1}, {6, 2}}}},
    {110, {{{4, 2}, {5, 2}, {6, 1}, {7, 1}}}},
    {115, {{{4, 1}, {5, 2}, {6, 2}, {7, 1}}}},
    {120, {{{4, 1}, {5, 1}, {6, 2}, {7, 2}}}},
    {150, {{{3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}}}},
    {200, {{{4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 2}}}},
    {std::numeric_limits<int32_t>::max(), {{{5, 1}, {6, 1}, {7, 1}, {8, 3}}}},
}};

}  // namespace

std::span<const LevelRow> LevelTable() {
    return kLevelTable;
}

const LevelRow& LevelRowFor(int32_t level) {
    for (const LevelRow& row : kLevelTable) {
        // The bound is inclusive: level 3 takes the first row and level 4 the second.
        if (level <= row.lastLevel) {
            return row;
        }
    }
    return kLevelTable.back();  // unreachable: the last row ends at the largest level number
}

std::vector<int32_t> WordLengths(const LevelRow& row) {
    std::vector<int32_t> lengths;
    for (const WordDraw& draw : row.draws) {
        // Entries a row leaves out have count 0 and add nothing. The row ending at level 90 gives
        // 3, 3, 3, 3, 4, 4.
        for (int32_t i = 0; i < draw.count; ++i) {
            lengths.push_back(draw.length);
        }
    }
    return lengths;
}

}  // namespace wordloop::rules
