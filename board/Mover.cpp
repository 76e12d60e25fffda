#include "board/Mover.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "board/GameBoard.h"
#include "board/Piece.h"
#include "platform/engine/Engine.h"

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
    movingCells.clear();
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

void Mover::DropMove() {
    ++dropCount;
    isMoving = false;
    isSwipeDetected = false;
    movingPieces.clear();
    movingCells.clear();
    initiatorPiece = nullptr;
    headPiece = nullptr;
    tailPiece = nullptr;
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
            isMoving = false;
            isSwipeDetected = false;
            initiatorPiece = nullptr;
        }
        return;
    }
    const engine::Vec2 delta = engine::Pointer::position() - mouseStart;
    if (!(delta.Length() > kSwipeThreshold)) {
        return;
    }
    // A subscriber may rebuild the board, which drops this move: then nothing of it may go on.
    const uint64_t move = dropCount;
    initMoveEvent.Raise();
    if (dropCount != move) {
        return;
    }
    Shift(delta);
    isSwipeDetected = true;
}

void Mover::Shift(engine::Vec2 delta) {
    if (gameBoard == nullptr) {
        gameBoard = GameBoard::Instance;
    }
    if (gameBoard == nullptr) {
        throw std::logic_error("the mover has no board to shift");
    }
    const bool row = std::abs(delta.x) > std::abs(delta.y);
    if (row) {
        movingCells = gameBoard->GetRowCells(initiatorPiece->y);
        swipeDir = delta.x > 0 ? engine::Vec2{1, 0} : engine::Vec2{-1, 0};
    } else {
        movingCells = gameBoard->GetColumnCells(initiatorPiece->x);
        // Screen y grows upward, rows grow downward: dragging up moves tiles toward row 0.
        swipeDir = delta.y > 0 ? engine::Vec2{0, -1} : engine::Vec2{0, 1};
    }
    const auto n = static_cast<int32_t>(movingCells.size());
    const int32_t step = static_cast<int32_t>(row ? swipeDir.x : swipeDir.y);
    // Moving toward higher indices the last tile wraps to the front, otherwise the first one
    // wraps to the back.
    const int32_t headIndex = step > 0 ? n - 1 : 0;
    const int32_t tailIndex = step > 0 ? 0 : n - 1;
    headPiece = movingCells.at(static_cast<std::size_t>(headIndex))->GetPiece();
    tailPiece = movingCells.at(static_cast<std::size_t>(tailIndex))->GetPiece();

    // From the end the line moves toward, so each cell is read before it is overwritten.
    const int32_t first = step > 0 ? n - 2 : 1;
    for (int32_t k = first; k >= 0 && k < n; k -= step) {
        Piece* p = movingCells[static_cast<std::size_t>(k)]->GetPiece();
        const int32_t nx = row ? p->x + static_cast<int32_t>(swipeDir.x) : initiatorPiece->x;
        const int32_t ny = row ? initiatorPiece->y : p->y + static_cast<int32_t>(swipeDir.y);
        movingPieces.push_back(p);
        gameBoard->GetCell(nx, ny).SetPiece(p);
        p->SetCoord(nx, ny);
    }
    // The head takes the cell vacated at the other end: one step behind the tail's new place.
    const int32_t headAt = (row ? tailPiece->x : tailPiece->y) - step;
    const int32_t hx = row ? headAt : initiatorPiece->x;
    const int32_t hy = row ? initiatorPiece->y : headAt;
    gameBoard->GetCell(hx, hy).SetPiece(headPiece);
    headPiece->SetCoord(hx, hy);
    movingPieces.push_back(headPiece);
}

}  // namespace wordloop
