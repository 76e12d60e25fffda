#pragma once
// What the board shows: the state of the level in play, and where a move made on the board
// goes. The game's session is one; a board on its own keeps a plain state of its own.
#include <vector>

#include "rules/LevelState.h"
#include "rules/Move.h"

namespace wordloop {

class BoardModel {
  public:
    virtual ~BoardModel() = default;
    virtual const rules::LevelState& state() const = 0;
    // The mover's move, made now; the board follows the state once it returns.
    virtual void ApplyShift(const rules::Move& move) = 0;
};

// A board with no game behind it (tools, the board's own tests): the move is simply made.
class PlainBoardModel final : public BoardModel {
  public:
    explicit PlainBoardModel(const std::vector<std::string>& letters) : state_({}, letters) {}
    const rules::LevelState& state() const override { return state_; }
    void ApplyShift(const rules::Move& move) override { state_.Apply(move); }

  private:
    rules::LevelState state_;
};

}  // namespace wordloop
