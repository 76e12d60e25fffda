/*
 * Checks how a level number turns into the list of word lengths for its board. One test compares
 * chosen levels, including both int32_t extremes, with lengths written out by hand. The other two
 * walk the table itself and look its levels up again, so order, limits and lookup are tested
 * against the same rows.
 */
#include "rules/LevelTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace wordloop::rules {
namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

TEST(LevelTableTest, SpotChecksOfTheWordLengthsInDrawOrder) {
    struct Case {
        int32_t level;
        std::vector<int32_t> lengths;
    };
    const Case cases[] = {
        {kMin, {3}},
        {-7, {3}},
        {0, {3}},
        {1, {3}},
        {3, {3}},
        {4, {4}},
        {7, {4}},
        {8, {5}},
        {12, {5}},
        {15, {3, 3}},
        {16, {3, 4}},
        {30, {3, 3, 3}},
        {31, {3, 3, 4}},
        {45, {4, 5, 6}},
        {70, {3, 4, 4, 5, 6}},
        {86, {3, 3, 3, 3, 4, 4}},
        {120, {4, 5, 6, 6, 7, 7}},
        {121, {3, 4, 5, 6, 7, 8}},
        {150, {3, 4, 5, 6, 7, 8}},
        {151, {4, 5, 6, 7, 8, 8}},
        {200, {4, 5, 6, 7, 8, 8}},
        {201, {5, 6, 7, 8, 8, 8}},
        {100000, {5, 6, 7, 8, 8, 8}},
        {kMax, {5, 6, 7, 8, 8, 8}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WordLengths(LevelRowFor(c.level)), c.lengths) << "level " << c.level;
    }
}

TEST(LevelTableTest, RowsCoverEveryLevelWithLevelsTheBoardCanHold) {
    const auto table = LevelTable();
    ASSERT_EQ(table.size(), 28u);
    EXPECT_EQ(table.front().lastLevel, 3);
    EXPECT_EQ(table.back().lastLevel, kMax);
    // Starting from 0 makes the first lastLevel positive, and strict growth rules out a repeated
    // or unreachable row.
    int32_t previous = 0;
    for (const LevelRow& row : table) {
        EXPECT_GT(row.lastLevel, previous);
        previous = row.lastLevel;
        const std::vector<int32_t> lengths = WordLengths(row);
        EXPECT_GE(lengths.size(), 1u) << row.lastLevel;
        EXPECT_LE(lengths.size(), kMaxWords) << row.lastLevel;
        // The longest list, 5, 6, 7, 8, 8, 8, sums to exactly the 42 allowed below.
        int32_t letters = 0;
        for (const int32_t length : lengths) {
            EXPECT_GE(length, 3) << row.lastLevel;
            EXPECT_LE(length, 8) << row.lastLevel;
            letters += length;
        }
        // The rest of the 48 cells takes filler letters.
        EXPECT_LE(letters, 42) << row.lastLevel;
        // Comparing addresses demands the table's own row, and shows that lastLevel still belongs
        // to its row.
        EXPECT_EQ(&LevelRowFor(row.lastLevel), &row);
    }
}

TEST(LevelTableTest, EachRowStartsRightAfterThePreviousOne) {
    const auto table = LevelTable();
    // Adds one only to rows before the last, since kMax + 1 would overflow.
    for (std::size_t i = 1; i < table.size(); ++i) {
        EXPECT_EQ(&LevelRowFor(table[i - 1].lastLevel + 1), &table[i]) << table[i].lastLevel;
    }
}

}  // namespace
}  // namespace wordloop::rules
