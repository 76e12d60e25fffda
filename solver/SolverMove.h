#pragma once
// One player move as the solver hands it out: the pressed tile and the way it is dragged.
#include <cstdint>
#include <string>

namespace wordloop {

// What the player drags on screen. Left/Right shift the tile's row, Up/Down its column;
// Up moves the column's tiles toward row 0 because screen y grows upward.
enum class Direction { Left, Right, Up, Down };

struct SolverMove {
    int32_t column = 0;  // the pressed tile's column; picks the line of an Up/Down move
    int32_t row = 0;     // the pressed tile's row; picks the line of a Left/Right move
    Direction dir = Direction::Right;

    bool operator==(const SolverMove&) const = default;
};

Direction Opposite(Direction dir);

// The move that undoes `move`.
SolverMove Reversed(const SolverMove& move);

// "left", "right", "up", "down": the word the automation's `drag` command takes.
const char* DirectionName(Direction dir);

// "R3 Right", "C0 Up": the shifted line and the direction, for logs and test output.
std::string ToString(const SolverMove& move);

}  // namespace wordloop
