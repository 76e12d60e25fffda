#pragma once
// The level table: for a level number, how many words of which lengths the level draws.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace wordloop::rules {

inline constexpr std::size_t kMaxWords = 6;

struct WordDraw {
    int32_t length = 0;
    int32_t count = 0;
};

struct LevelRow {
    int32_t lastLevel = 0;                    // inclusive
    std::array<WordDraw, kMaxWords> draws{};  // in draw order; unused entries draw nothing
};

// Every row, by ascending last level; the last row's last level is the largest level number.
std::span<const LevelRow> LevelTable();

// The first row whose last level is not below `level`: levels below 1 use the first row.
const LevelRow& LevelRowFor(int32_t level);

// One length per word the row draws, in draw order.
std::vector<int32_t> WordLengths(const LevelRow& row);

}  // namespace wordloop::rules
