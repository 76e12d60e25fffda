#include "gameplay/KeyboardPlay.h"

#include "board/GameBoard.h"
#include "board/Mover.h"
#include "board/Piece.h"
#include "gameplay/Main.h"
#include "platform/engine/Pointer.h"
#include "platform/engine/Transform.h"
#include "rules/BoardSize.h"
#include "rules/LineShift.h"

namespace wordloop {

namespace {

// How far the ring reaches past the tile's cell on every side, in canvas units.
constexpr float kRingMargin = 8.0f;

std::optional<rules::Direction> ArrowDirection(engine::Key key) {
    switch (key) {
        case engine::Key::Left:
            return rules::Direction::Left;
        case engine::Key::Right:
            return rules::Direction::Right;
        case engine::Key::Up:
            return rules::Direction::Up;
        case engine::Key::Down:
            return rules::Direction::Down;
        default:
            return std::nullopt;
    }
}

}  // namespace

void KeyboardPlay::Start() {
    seenPresses = engine::Pointer::presses();
    seenShifts = Mover::instance != nullptr ? Mover::instance->shiftsMade() : 0;
    PlaceRing();
}

std::optional<KeyboardPlay::CursorCell> KeyboardPlay::cursor() const {
    if (!shown) {
        return std::nullopt;
    }
    return cell;
}

bool KeyboardPlay::OnKey(const engine::KeyPress& press) {
    if (main == nullptr) {
        return false;
    }
    StartOnNewBoard();
    switch (press.key) {
        case engine::Key::Enter:
        case engine::Key::Space:
            return main->PressPrimaryButton();
        case engine::Key::Z:
            if (!press.ctrl) {
                return false;
            }
            return press.shift ? main->Redo() : main->Undo();
        case engine::Key::Y:
            return press.ctrl && !press.shift && main->Redo();
        case engine::Key::H:
            return !press.ctrl && main->Hint();
        default:
            break;
    }
    const std::optional<rules::Direction> dir = ArrowDirection(press.key);
    if (!dir || press.ctrl || !main->BoardOpen()) {
        return false;
    }
    if (!shown) {
        // The first arrow only shows where the cursor is: a shift of a line the player has not
        // seen marked would surprise.
        shown = true;
    } else if (press.shift) {
        if (!pending) {
            pending = dir;
        }
        RunPendingShift();
    } else {
        MoveCursor(*dir);
    }
    PlaceRing();
    return true;
}

void KeyboardPlay::Update() {
    if (engine::Pointer::presses() != seenPresses) {
        seenPresses = engine::Pointer::presses();
        shown = false;
    }
    StartOnNewBoard();
    if (Mover::instance != nullptr && Mover::instance->shiftsMade() != seenShifts) {
        seenShifts = Mover::instance->shiftsMade();
        FollowShift(Mover::instance->shift());
    }
    RunPendingShift();
    PlaceRing();
}

void KeyboardPlay::StartOnNewBoard() {
    const GameBoard* board = GameBoard::Instance;
    if (board == nullptr || board->GetBoard().empty() || board->GetBoard().front().empty()) {
        return;
    }
    const std::shared_ptr<Cell>& corner = board->GetBoard().front().front();
    if (seenCorner.lock() != corner) {
        seenCorner = corner;
        cell = {};
        pending.reset();
    }
}

void KeyboardPlay::MoveCursor(rules::Direction dir) {
    if (rules::ShiftsRow(dir)) {
        cell.column = rules::Wrap(cell.column + rules::StepOf(dir), rules::kCols);
    } else {
        cell.row = rules::Wrap(cell.row + rules::StepOf(dir), rules::kRows);
    }
}

// Whoever made the shift (these keys, a drag, an undo), a cursor on the shifted line stays on
// its tile.
void KeyboardPlay::FollowShift(const rules::Move& shift) {
    const bool onLine =
        rules::ShiftsRow(shift.dir) ? cell.row == shift.row : cell.column == shift.column;
    if (onLine) {
        MoveCursor(shift.dir);
    }
}

void KeyboardPlay::RunPendingShift() {
    if (!pending || !MoverIdle()) {
        return;
    }
    const rules::Direction dir = *pending;
    pending.reset();
    // A shift kept through a glide that ended the level, or under a panel opened since, is
    // dropped: it was meant for a board open to play.
    if (main == nullptr || !main->BoardOpen() || GameBoard::Instance == nullptr) {
        return;
    }
    Mover::instance->ShiftLine(GameBoard::Instance->GetCell(cell.column, cell.row).GetPiece(), dir);
}

void KeyboardPlay::PlaceRing() {
    if (cursorRing == nullptr) {
        return;
    }
    const GameBoard* board = GameBoard::Instance;
    const Piece* piece = shown && board != nullptr && !board->GetBoard().empty()
                             ? board->GetCell(cell.column, cell.row).GetPiece()
                             : nullptr;
    cursorRing->SetShown(piece != nullptr);
    if (piece == nullptr) {
        return;
    }
    // On the tile as it is drawn now, so the ring glides with it.
    const engine::Transform::World tile = piece->object().transform().WorldGeometry();
    engine::Transform& ring = cursorRing->transform();
    ring.extraSize = tile.size + engine::Vec2{2 * kRingMargin, 2 * kRingMargin};
    ring.SetOffset(tile.center);
}

}  // namespace wordloop
