#pragma once
// One player move: the pressed tile and the way it is dragged. Left and Right shift the tile's
// row, Up and Down its column, by one cell.
#include <cmath>
#include <cstdint>

namespace wordloop::rules {

enum class Direction { Left, Right, Up, Down };

struct Move {
    int32_t column = 0;  // the pressed tile's column; picks the line of an Up/Down move
    int32_t row = 0;     // the pressed tile's row; picks the line of a Left/Right move
    Direction dir = Direction::Right;

    bool operator==(const Move&) const = default;
};

constexpr bool ShiftsRow(Direction dir) {
    return dir == Direction::Left || dir == Direction::Right;
}

// How far every tile of the line moves along the line's cell order (left to right, top to
// bottom): Right and Down toward higher indices, Left and Up toward lower ones.
constexpr int32_t StepOf(Direction dir) {
    return dir == Direction::Right || dir == Direction::Down ? 1 : -1;
}

// The way that puts a line moved `dir` back where it was.
constexpr Direction Opposite(Direction dir) {
    switch (dir) {
        case Direction::Left:
            return Direction::Right;
        case Direction::Right:
            return Direction::Left;
        case Direction::Up:
            return Direction::Down;
        case Direction::Down:
            return Direction::Up;
    }
    return dir;
}

// The move a drag makes, from the pointer's displacement on screen, where y grows upward (so
// dragging up moves tiles toward row 0). A mostly horizontal drag shifts the row; a tie shifts
// the column.
inline Direction DirectionOfDrag(float dx, float dy) {
    if (std::abs(dx) > std::abs(dy)) {
        return dx > 0 ? Direction::Right : Direction::Left;
    }
    return dy > 0 ? Direction::Up : Direction::Down;
}

}  // namespace wordloop::rules
