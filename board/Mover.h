#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "rules/Move.h"

namespace wordloop {

class GameBoard;
class Piece;

using MoveEventDelegate = std::function<void()>;
// A process-wide event: its subscribers are called once per raise, in subscription order.
using MoveEvent = engine::Event<>;

// Turns a press-and-drag on a tile into one cyclic shift of its row or column, hands that move
// to the board's model, glides the tiles that moved and announces the start and the end of
// the shift.
class Mover : public engine::Component {
  public:
    enum class MoveState { Idle, Armed, Gliding };

    static Mover* instance;
    static MoveEvent initMoveEvent;
    static MoveEvent finishMoveEvent;

    // Long drags (a setting, off by default): a drag still held when its shift has glided home
    // shifts the same line the same way again once the finger has gone one more cell's pitch
    // along it, each shift a move of its own; a drag never turns or changes line.
    bool longDrags = false;

    void OnCreated() override;
    void Start() override;
    void Update() override;
    void OnDestroyed() override;
    // Frames are due while tiles glide and while the next tick will shift without new input
    // (a key's shift, a drag let go past the threshold, a long drag's finger already past its
    // next cell).
    double SecondsToNextChange() const override;

    void MoveLine(Piece* initiator);
    // The press on `initiator` is let go. A press that never dragged past the threshold makes
    // no shift: the mover is idle again, so a later, separate press starts a move of its own.
    // A drag that did pass it (let go before the tick could look) still shifts in the tick.
    void ReleaseLine(Piece* initiator);
    // Arms the mover for a shift of `initiator`'s row (Left, Right) or column (Up, Down) by one
    // cell, made in the next tick exactly as a drag of that tile that way would make it: the
    // keyboard's moves and undo come through here. Nothing happens, and false is returned,
    // unless the mover is idle.
    bool ShiftLine(Piece* initiator, rules::Direction dir);

    // Drops a move in progress without raising any event: the grid it was moving is being
    // replaced (a restart or next level during a glide).
    void DropMove();

    MoveState state() const;
    // The shift being glided, as the pressed tile's cell before it and the way it went: set
    // when the shift is made, still there while the finish event runs.
    const rules::Move& shift() const { return currentShift; }
    // Shifts made so far: a change tells a watcher that `shift()` is a new one.
    uint64_t shiftsMade() const { return shiftCount; }

  private:
    void Shift(rules::Direction dir);
    void BecomeIdle();
    // After a drag's shift has glided home: whether it goes on to the next cell (armed again).
    bool HoldForNextCell();
    // How far past its last shift's cell a long drag's finger must go, and whether it has.
    bool PassedNextCell(engine::Vec2 at) const;

    GameBoard* gameBoard = nullptr;
    engine::Vec2 mouseStart;
    bool isMoving = false;
    bool isSwipeDetected = false;
    std::vector<Piece*> movingPieces;
    Piece* initiatorPiece = nullptr;
    // Where the press was let go, once it was let go past the threshold.
    std::optional<engine::Vec2> releasedAt;
    // The way an armed shift goes when it comes from ShiftLine rather than from a drag.
    std::optional<rules::Direction> requestedDir;
    // The press is still down (from MoveLine to ReleaseLine).
    bool held = false;
    // A long drag: the shifts it has made, their way and one cell's pitch on the screen.
    int cellsShifted = 0;
    rules::Direction dragDir = rules::Direction::Right;
    float cellPitch = 0.0f;
    rules::Move currentShift;
    uint64_t shiftCount = 0;
    // Counts dropped moves, so a tick can tell that an event subscriber dropped its move.
    uint64_t dropCount = 0;
};

// The scene's line mover exists and is between moves: a new shift may start.
inline bool MoverIdle() {
    return Mover::instance != nullptr && Mover::instance->state() == Mover::MoveState::Idle;
}

}  // namespace wordloop
