#pragma once
// One player move as the solver hands it out: the pressed tile and the way it is dragged.
#include <string>

#include "rules/Move.h"

namespace wordloop {

// What the player drags on screen, as the rules define it.
using Direction = rules::Direction;
using SolverMove = rules::Move;

using rules::Opposite;

// The move that undoes `move`.
SolverMove Reversed(const SolverMove& move);

// "left", "right", "up", "down": the word the automation's `drag` command takes.
const char* DirectionName(Direction dir);

// "R3 Right", "C0 Up": the shifted line and the direction, for logs and test output.
std::string ToString(const SolverMove& move);

}  // namespace wordloop
