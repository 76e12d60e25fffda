/*
 * Builds the inverse of a move and spells moves as text, from the argument alone.
 */
#include "solver/SolverMove.h"

namespace wordloop {

SolverMove Reversed(const SolverMove& move) {
    // The line stays and only the direction flips: {0, 3, Right} gives {0, 3, Left}.
    return SolverMove{move.column, move.row, Opposite(move.dir)};
}

const char* DirectionName(Direction dir) {
    switch (dir) {
        case Direction::Left:
            return "left";
        case Direction::Right:
            return "right";
        case Direction::Up:
            return "up";
        case Direction::Down:
            return "down";
    }
    return "?";
}

// Drops the coordinate along the shifted line, so {0, 3, Right} and {5, 3, Right} both read "R3
// Right".
std::string ToString(const SolverMove& move) {
    switch (move.dir) {
        case Direction::Left:
            return "R" + std::to_string(move.row) + " Left";
        case Direction::Right:
            return "R" + std::to_string(move.row) + " Right";
        case Direction::Up:
            return "C" + std::to_string(move.column) + " Up";
        case Direction::Down:
            return "C" + std::to_string(move.column) + " Down";
    }
    // Reached only when dir holds none of the four directions.
    return "?";
}

}  // namespace wordloop
