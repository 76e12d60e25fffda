#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "board/Cell.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

namespace wordloop {

class GameBoard;
class Piece;

using MoveEventDelegate = std::function<void()>;
// A process-wide event: its subscribers are called once per raise, in subscription order.
using MoveEvent = engine::Event<>;

// Turns a press-and-drag on a tile into one cyclic shift of its row or column, drives the glide
// and announces the start and the end of the shift.
class Mover : public engine::Component {
  public:
    enum class MoveState { Idle, Armed, Gliding };

    static Mover* instance;
    static MoveEvent initMoveEvent;
    static MoveEvent finishMoveEvent;

    void OnCreated() override;
    void Start() override;
    void Update() override;
    // Every frame of a glide counts; armed, it waits for the pointer, which is input.
    double SecondsToNextChange() const override {
        return isMoving && isSwipeDetected ? 0.0 : kNever;
    }
    void OnDestroyed() override;

    void MoveLine(Piece* initiator);

    // Drops a move in progress without raising any event: the grid it was moving is being
    // replaced (a restart or next level during a glide).
    void DropMove();

    MoveState state() const;

  private:
    void Shift(engine::Vec2 delta);

    GameBoard* gameBoard = nullptr;
    engine::Vec2 mouseStart;
    bool isMoving = false;
    bool isSwipeDetected = false;
    std::vector<Piece*> movingPieces;
    std::vector<std::shared_ptr<Cell>> movingCells;
    Piece* initiatorPiece = nullptr;
    Piece* headPiece = nullptr;
    Piece* tailPiece = nullptr;
    engine::Vec2 swipeDir;
    // Counts dropped moves, so a tick can tell that an event subscriber dropped its move.
    uint64_t dropCount = 0;
};

}  // namespace wordloop
