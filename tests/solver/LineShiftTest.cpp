/*
 * Checks the arithmetic of LineShift, a shift of one row or column by a signed number of cells.
 * Random shifts are compared with the single moves they expand to, played on a LetterGrid, and
 * random lists with their simplified form. Tiles with distinct characters make each misplaced one
 * visible, which repeated letters could hide.
 */
#include "solver/LineShift.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "rules/LetterGrid.h"

namespace wordloop {
namespace {

// 48 distinct characters, so every tile can be followed.
CellLetters DistinctLetters() {
    CellLetters letters{};
    for (std::size_t i = 0; i < letters.size(); ++i) {
        letters[i] = static_cast<char>('0' + i);
    }
    return letters;
}

std::vector<std::string> AsStrings(const CellLetters& letters) {
    std::vector<std::string> strings;
    for (const char c : letters) {
        strings.emplace_back(1, c);
    }
    return strings;
}

// The offset runs from -8 to 8, so it covers zero, both directions and full turns of a row (6) or
// column (8). `lines` may be at most 6, because the same index range serves rows and columns.
LineShift RandomShift(std::mt19937& rng, int32_t lines) {
    const bool isRow = rng() % 2 == 0;
    const auto index = static_cast<int32_t>(rng() % static_cast<uint32_t>(lines));
    const auto delta = static_cast<int32_t>(rng() % 17) - 8;
    return LineShift{isRow, index, delta};
}

TEST(LineShiftTest, AgreesWithTheMovesItExpandsTo) {
    std::mt19937 rng(11);
    for (int32_t round = 0; round < 300; ++round) {
        const LineShift shift = RandomShift(rng, 6);
        CellLetters letters = DistinctLetters();
        const CellLetters before = letters;
        shift.ApplyTo(letters);

        rules::LetterGrid grid(AsStrings(before));
        std::vector<SolverMove> moves;
        shift.AppendMoves(moves);
        EXPECT_EQ(static_cast<int32_t>(moves.size()), shift.Cost());
        for (const SolverMove& move : moves) {
            grid.Apply(move);
        }
        for (int32_t cell = 0; cell < rules::kCells; ++cell) {
            // The grid made the moves one at a time and `letters` was shifted in one go; both must
            // end up alike.
            EXPECT_EQ(grid.Letter(LineShift::XOf(cell), LineShift::YOf(cell)),
                      letters[static_cast<std::size_t>(cell)]);
            // MapCell gives the cell a tile moves to, so the letter found there must be the one
            // that began in `cell`.
            EXPECT_EQ(letters[static_cast<std::size_t>(shift.MapCell(cell))],
                      before[static_cast<std::size_t>(cell)]);
        }
        EXPECT_EQ(shift.MapMask(LineShift::Bit(5) | LineShift::Bit(40)),
                  LineShift::Bit(shift.MapCell(5)) | LineShift::Bit(shift.MapCell(40)));
    }
}

// Rows have 6 cells and columns 8. Five steps along a row equal one step back, five along a column
// equal three back, four cost the same either way, and 16 is two full turns.
TEST(LineShiftTest, CostIsTheShorterWayRound) {
    EXPECT_EQ((LineShift{true, 0, 5}).Cost(), 1);
    EXPECT_EQ((LineShift{true, 0, 3}).Cost(), 3);
    EXPECT_EQ((LineShift{false, 0, 5}).Cost(), 3);
    EXPECT_EQ((LineShift{false, 0, -4}).Cost(), 4);
    EXPECT_EQ((LineShift{false, 0, 16}).Cost(), 0);
}

// Both the order of crossing lines and the total offset matter to the result, so the boards are
// compared after all shifts. Lists of 0 to 11 shifts include the empty one.
TEST(LineShiftTest, SimplifyKeepsTheEffectWithNoMoreMoves) {
    std::mt19937 rng(5);
    for (int32_t round = 0; round < 500; ++round) {
        // Few lines, so that shifts of the same line meet often.
        std::vector<LineShift> shifts;
        const auto count = static_cast<int32_t>(rng() % 12);
        for (int32_t i = 0; i < count; ++i) {
            shifts.push_back(RandomShift(rng, 2));
        }
        const std::vector<LineShift> simple = LineShift::Simplify(shifts);
        CellLetters a = DistinctLetters();
        CellLetters b = a;
        int32_t costBefore = 0;
        int32_t costAfter = 0;
        for (const LineShift& s : shifts) {
            s.ApplyTo(a);
            costBefore += s.Cost();
        }
        for (const LineShift& s : simple) {
            s.ApplyTo(b);
            costAfter += s.Cost();
            // A shift that moves nothing must have been dropped, not kept at no cost.
            EXPECT_NE(s.Cost(), 0);
        }
        EXPECT_EQ(a, b);
        EXPECT_LE(costAfter, costBefore);
    }
}

// Rows share no cells, so row 1's +1 and -1 meet across row 2 and cancel. Column 0 crosses row 2
// and keeps its two shifts apart until +2 and -2 cancel as well; then 1 + 1 merge into 2.
TEST(LineShiftTest, SimplifyMergesAcrossParallelLinesAndDropsUndoneShifts) {
    const std::vector<LineShift> shifts = {{true, 1, 1},  {true, 2, 1},   {true, 1, -1},
                                           {false, 0, 2}, {false, 0, -2}, {true, 2, 1}};
    const std::vector<LineShift> simple = LineShift::Simplify(shifts);
    ASSERT_EQ(simple.size(), 1u);
    EXPECT_TRUE(simple[0].isRow);
    EXPECT_EQ(simple[0].index, 2);
    EXPECT_EQ(simple[0].delta, 2);
}

}  // namespace
}  // namespace wordloop
