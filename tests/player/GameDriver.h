#pragma once
// A running game as the automated player reaches it: automation command lines in, dumps out.
#include <stdexcept>
#include <string>

#include "tests/player/GameView.h"

namespace wordloop::player {

// The game refused a command or is no longer there to take one.
class GameGone : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class GameDriver {
  public:
    virtual ~GameDriver() = default;
    // Runs one automation command line; returns what it printed (a dump's line, else empty).
    // Throws GameGone when the game rejects the line or has ended.
    virtual std::string Run(const std::string& line) = 0;

    GameView Dump() { return GameView::Parse(Run("dump")); }
};

}  // namespace wordloop::player
