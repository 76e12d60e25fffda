/*
 * Checks the rotation of one row or column of the flat cell array, and the index arithmetic that
 * predicts it. The first test compares whole grids with lines written by hand. The next ties
 * ShiftedCell to what ShiftLine really did, so tiles and predictions cannot drift apart. The last
 * two cover wrapping of single positions and refusal of lines off the grid.
 */
#include "rules/LineShift.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>

#include "rules/BoardSize.h"

namespace wordloop::rules {
namespace {

using Grid = std::array<char, kCells>;

// 48 distinct characters, so every tile can be followed.
Grid DistinctLetters() {
    Grid letters{};
    for (std::size_t i = 0; i < letters.size(); ++i) {
        letters[i] = static_cast<char>('0' + i);
    }
    return letters;
}

// Reads a line through LineCell in rising position, so rows and columns compare as plain strings.
std::string LineOf(const Grid& grid, bool isRow, int32_t index) {
    std::string line;
    for (int32_t i = 0; i < LineLength(isRow); ++i) {
        line += grid[static_cast<std::size_t>(LineCell(isRow, index, i))];
    }
    return line;
}

TEST(LineShiftTest, RotatesOneLineAndLeavesTheRest) {
    struct Case {
        bool isRow;
        int32_t index;
        int32_t delta;
        std::string expected;  // the line after, from A B C ... before
    };
    // A positive delta moves tiles to higher positions, and whole turns cancel out. On a six-cell
    // row 7 acts as 1, and -8 acts as -2, which turns ABCDEF into CDEFAB.
    const Case cases[] = {
        {true, 2, 1, "FABCDE"},      {true, 2, -1, "BCDEFA"},   {true, 0, 7, "FABCDE"},
        {true, 7, 6, "ABCDEF"},      {true, 5, -8, "CDEFAB"},   {false, 3, -1, "BCDEFGHA"},
        {false, 3, 1, "HABCDEFG"},   {false, 0, 9, "HABCDEFG"}, {false, 5, 4, "EFGHABCD"},
        {false, 1, -16, "ABCDEFGH"},
    };
    for (const Case& c : cases) {
        Grid grid{};
        grid.fill('.');
        for (int32_t i = 0; i < LineLength(c.isRow); ++i) {
            grid[static_cast<std::size_t>(LineCell(c.isRow, c.index, i))] =
                static_cast<char>('A' + i);
        }
        // Cells off the line stay dots in the expected grid, so a write into another line fails
        // the comparison.
        Grid expected = grid;
        for (int32_t i = 0; i < LineLength(c.isRow); ++i) {
            expected[static_cast<std::size_t>(LineCell(c.isRow, c.index, i))] =
                c.expected[static_cast<std::size_t>(i)];
        }
        ShiftLine(grid, c.isRow, c.index, c.delta);
        EXPECT_EQ(LineOf(grid, c.isRow, c.index), c.expected)
            << (c.isRow ? "row " : "column ") << c.index << " by " << c.delta;
        EXPECT_EQ(grid, expected) << (c.isRow ? "row " : "column ") << c.index;
    }
}

TEST(LineShiftTest, ShiftedCellTellsWhereEachTileGoes) {
    for (const bool isRow : {true, false}) {
        for (int32_t index = 0; index < (isRow ? kRows : kCols); ++index) {
            // Nine steps either way is more than a full turn for both the six-cell rows and the
            // eight-cell columns.
            for (int32_t delta = -9; delta <= 9; ++delta) {
                const Grid before = DistinctLetters();
                Grid after = before;
                ShiftLine(after, isRow, index, delta);
                // Walks all cells, not just the shifted line, because ShiftedCell must map a cell
                // off the line to itself.
                for (int32_t cell = 0; cell < kCells; ++cell) {
                    EXPECT_EQ(
                        after[static_cast<std::size_t>(ShiftedCell(cell, isRow, index, delta))],
                        before[static_cast<std::size_t>(cell)])
                        << isRow << " " << index << " " << delta << " cell " << cell;
                }
            }
        }
    }
}

TEST(LineShiftTest, ShiftedIndexWrapsBothWays) {
    EXPECT_EQ(ShiftedIndex(5, 6, 1), 0);
    // In C++ -1 % 6 is -1, so a bare remainder would give a negative index here.
    EXPECT_EQ(ShiftedIndex(0, 6, -1), 5);
    EXPECT_EQ(ShiftedIndex(0, 8, -1), 7);
    // 3 + 13 = 16 and, below, 3 - 19 = -16, both whole multiples of 8.
    EXPECT_EQ(ShiftedIndex(3, 8, 13), 0);
    EXPECT_EQ(ShiftedIndex(3, 8, -19), 0);
}

TEST(LineShiftTest, ALineOffTheGridIsOutOfRange) {
    Grid grid = DistinctLetters();
    EXPECT_THROW(ShiftLine(grid, true, 8, 1), std::out_of_range);
    EXPECT_THROW(ShiftLine(grid, true, -1, 1), std::out_of_range);
    EXPECT_THROW(ShiftLine(grid, false, 6, 1), std::out_of_range);
    // A refused shift must leave every tile in place, so the check has to come before the first
    // write.
    EXPECT_EQ(grid, DistinctLetters());
}

}  // namespace
}  // namespace wordloop::rules
