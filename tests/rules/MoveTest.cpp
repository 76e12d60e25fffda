#include "rules/Move.h"

#include <gtest/gtest.h>

namespace wordloop::rules {
namespace {

TEST(MoveTest, ADragPicksTheLineAndTheWay) {
    struct Case {
        float dx;
        float dy;  // screen y grows upward
        Direction expected;
    };
    const Case cases[] = {
        {30, 0, Direction::Right},   {-30, 0, Direction::Left}, {30, -29, Direction::Right},
        {0, 30, Direction::Up},      {0, -30, Direction::Down}, {-29, 30, Direction::Up},
        {20, 20, Direction::Up},  // a tie shifts the column
        {-20, -20, Direction::Down},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DirectionOfDrag(c.dx, c.dy), c.expected) << c.dx << ", " << c.dy;
    }
}

TEST(MoveTest, RowsMoveAlongXAndColumnsAlongY) {
    EXPECT_TRUE(ShiftsRow(Direction::Left));
    EXPECT_TRUE(ShiftsRow(Direction::Right));
    EXPECT_FALSE(ShiftsRow(Direction::Up));
    EXPECT_FALSE(ShiftsRow(Direction::Down));
    // Up moves a column's tiles toward row 0.
    EXPECT_EQ(StepOf(Direction::Right), 1);
    EXPECT_EQ(StepOf(Direction::Left), -1);
    EXPECT_EQ(StepOf(Direction::Up), -1);
    EXPECT_EQ(StepOf(Direction::Down), 1);
}

// The opposite way moves the same line back, cell for cell.
TEST(MoveTest, TheOppositeWayUndoesTheShift) {
    for (const Direction dir :
         {Direction::Left, Direction::Right, Direction::Up, Direction::Down}) {
        const Direction back = Opposite(dir);
        EXPECT_EQ(ShiftsRow(back), ShiftsRow(dir));
        EXPECT_EQ(StepOf(back), -StepOf(dir));
        EXPECT_EQ(Opposite(back), dir);
    }
}

}  // namespace
}  // namespace wordloop::rules
