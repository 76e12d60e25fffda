#include "board/Mover.h"

#include <stdexcept>

#include "board/GameBoard.h"
#include "board/Piece.h"
#include "platform/engine/Engine.h"
#include "rules/LineShift.h"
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
    movingCells.clear();
    initiatorPiece = nullptr;
    headPiece = nullptr;
    tailPiece = nullptr;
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
    const bool row = rules::ShiftsRow(dir);
    const int32_t step = rules::StepOf(dir);
    movingCells = row ? gameBoard->GetRowCells(initiatorPiece->y)
                      : gameBoard->GetColumnCells(initiatorPiece->x);
    swipeDir =
        row ? engine::Vec2{static_cast<float>(step), 0} : engine::Vec2{0, static_cast<float>(step)};
    const auto n = static_cast<int32_t>(movingCells.size());
    // Moving toward higher indices the last tile wraps to the front, otherwise the first one
    // wraps to the back.
    const int32_t headIndex = step > 0 ? n - 1 : 0;
    const int32_t tailIndex = step > 0 ? 0 : n - 1;
    headPiece = movingCells.at(static_cast<std::size_t>(headIndex))->GetPiece();
    tailPiece = movingCells.at(static_cast<std::size_t>(tailIndex))->GetPiece();

    const auto moveTo = [&](Piece* p, int32_t from) {
        Cell& cell = *movingCells.at(static_cast<std::size_t>(rules::ShiftedIndex(from, n, step)));
        movingPieces.push_back(p);
        cell.SetPiece(p);
        p->SetCoord(cell.x, cell.y);
    };
    // From the end the line moves toward, so each cell is read before it is overwritten; the
    // head, wrapping round to the cell vacated at the other end, glides last.
    for (int32_t k = headIndex - step; k >= 0 && k < n; k -= step) {
        moveTo(movingCells[static_cast<std::size_t>(k)]->GetPiece(), k);
    }
    moveTo(headPiece, headIndex);
}

}  // namespace wordloop
