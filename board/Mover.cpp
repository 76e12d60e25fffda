#include "board/Mover.h"

#include <stdexcept>

#include "board/GameBoard.h"
#include "board/Piece.h"
#include "platform/engine/Engine.h"
#include "rules/Move.h"

namespace wordloop {

namespace {

// A drag must go strictly farther than this, in screen pixels, to shift a line.
constexpr float kSwipeThreshold = 24.0f;

}  // namespace

Mover* Mover::instance = nullptr;
MoveEvent Mover::initMoveEvent;
MoveEvent Mover::finishMoveEvent;

void Mover::OnCreated() {
    instance = this;
}

void Mover::Start() {
    gameBoard = GameBoard::Instance;
    movingPieces.clear();
}

void Mover::OnDestroyed() {
    if (instance == this) {
        instance = nullptr;
    }
}

Mover::MoveState Mover::state() const {
    if (!isMoving) {
        return MoveState::Idle;
    }
    return isSwipeDetected ? MoveState::Gliding : MoveState::Armed;
}

void Mover::MoveLine(Piece* initiator) {
    if (isMoving || initiator == nullptr) {
        return;
    }
    isMoving = true;
    initiatorPiece = initiator;
    mouseStart = engine::Pointer::position();
}

void Mover::ReleaseLine(Piece* initiator) {
    if (state() != MoveState::Armed || initiator != initiatorPiece || requestedDir) {
        return;
    }
    // The engine reports the press's last position here, also when a new press ends it.
    const engine::Vec2 at = engine::Pointer::position();
    if ((at - mouseStart).Length() > kSwipeThreshold) {
        releasedAt = at;
        return;
    }
    BecomeIdle();
}

bool Mover::ShiftLine(Piece* initiator, rules::Direction dir) {
    if (isMoving || initiator == nullptr) {
        return false;
    }
    isMoving = true;
    initiatorPiece = initiator;
    requestedDir = dir;
    return true;
}

void Mover::DropMove() {
    ++dropCount;
    BecomeIdle();
}

void Mover::BecomeIdle() {
    isMoving = false;
    isSwipeDetected = false;
    movingPieces.clear();
    initiatorPiece = nullptr;
    releasedAt.reset();
    requestedDir.reset();
}

void Mover::Update() {
    if (!isMoving) {
        return;
    }
    if (isSwipeDetected) {
        for (std::size_t i = movingPieces.size(); i-- > 0;) {
            if (!movingPieces[i]->UpdatePosition()) {
                movingPieces.erase(movingPieces.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        if (movingPieces.empty()) {
            finishMoveEvent.Raise();
            BecomeIdle();
        }
        return;
    }
    rules::Direction dir = rules::Direction::Right;
    if (requestedDir) {
        dir = *requestedDir;
    } else {
        const engine::Vec2 delta = releasedAt.value_or(engine::Pointer::position()) - mouseStart;
        if (!(delta.Length() > kSwipeThreshold)) {
            return;
        }
        dir = rules::DirectionOfDrag(delta.x, delta.y);
    }
    // A subscriber may rebuild the board, which drops this move: then nothing of it may go on.
    const uint64_t move = dropCount;
    initMoveEvent.Raise();
    if (dropCount != move) {
        return;
    }
    Shift(dir);
    isSwipeDetected = true;
}

void Mover::Shift(rules::Direction dir) {
    if (gameBoard == nullptr) {
        gameBoard = GameBoard::Instance;
    }
    if (gameBoard == nullptr) {
        throw std::logic_error("the mover has no board to shift");
    }
    currentShift = {initiatorPiece->x, initiatorPiece->y, dir};
    ++shiftCount;
    // The model makes the move by the rules' own shift; the tiles then follow its state.
    gameBoard->model().ApplyShift(currentShift);
    movingPieces = gameBoard->Follow();
}

}  // namespace wordloop
