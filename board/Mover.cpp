#include "board/Mover.h"

#include <stdexcept>

#include "board/GameBoard.h"
#include "board/Piece.h"
#include "content/GameState.h"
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
    held = true;
}

void Mover::ReleaseLine(Piece* initiator) {
    if (initiator == initiatorPiece) {
        held = false;
    }
    if (state() != MoveState::Armed || initiator != initiatorPiece || requestedDir) {
        return;
    }
    // The engine reports the press's last position here, also when a new press ends it.
    const engine::Vec2 at = engine::Pointer::position();
    if (cellsShifted > 0) {
        // A long drag let go short of its next cell has made all its shifts.
        if (PassedNextCell(at)) {
            releasedAt = at;
        } else {
            BecomeIdle();
        }
        return;
    }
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
    held = false;
    cellsShifted = 0;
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
            const uint64_t move = dropCount;
            finishMoveEvent.Raise();
            if (dropCount != move || !HoldForNextCell()) {
                BecomeIdle();
            }
        }
        return;
    }
    rules::Direction dir = rules::Direction::Right;
    if (requestedDir) {
        dir = *requestedDir;
    } else if (cellsShifted > 0) {
        if (!PassedNextCell(releasedAt.value_or(engine::Pointer::position()))) {
            return;
        }
        dir = dragDir;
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
    if (!requestedDir) {
        dragDir = dir;
        ++cellsShifted;
    }
}

double Mover::SecondsToNextChange() const {
    const MoveState now = state();
    const bool due = now == MoveState::Gliding ||
                     (now == MoveState::Armed &&
                      (requestedDir || releasedAt ||
                       (cellsShifted > 0 && PassedNextCell(engine::Pointer::position()))));
    return due ? 0.0 : kNever;
}

bool Mover::HoldForNextCell() {
    if (!longDrags || !held || requestedDir || initiatorPiece == nullptr ||
        !GameState::IsActive()) {
        return false;
    }
    // The pitch as the screen shows it now: the tile's width through every scale to the pixel.
    const engine::Transform::World tile = initiatorPiece->object().transform().WorldGeometry();
    const bool row = dragDir == rules::Direction::Left || dragDir == rules::Direction::Right;
    cellPitch = (row ? tile.size.x : tile.size.y) * engine::Engine::Get().canvasFit().scale;
    isSwipeDetected = false;
    movingPieces.clear();
    releasedAt.reset();
    return true;
}

bool Mover::PassedNextCell(engine::Vec2 at) const {
    const engine::Vec2 d = at - mouseStart;
    // The finger's way along the line: screen y grows upward, toward row 0.
    const float along = dragDir == rules::Direction::Right  ? d.x
                        : dragDir == rules::Direction::Left ? -d.x
                        : dragDir == rules::Direction::Up   ? d.y
                                                            : -d.y;
    return along > kSwipeThreshold + static_cast<float>(cellsShifted) * cellPitch;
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
