/*
 * Places the hint arrow anew at each update, from the move Main offers and the tiles' current
 * positions. Nothing is remembered between updates. A withdrawn hint, a missing board or a board
 * without cells therefore hides the arrow the next time Update runs.
 */
#include "gameplay/HintArrow.h"

#include <optional>

#include "board/Cell.h"
#include "board/GameBoard.h"
#include "board/Piece.h"
#include "gameplay/Main.h"
#include "rules/BoardSize.h"

namespace wordloop {

namespace {

// Screen angles (y grows upward) of the ways a line moves.
float AngleOf(rules::Direction dir) {
    switch (dir) {
        case rules::Direction::Right:
            return 0.0f;
        case rules::Direction::Up:
            return 90.0f;
        case rules::Direction::Left:
            return 180.0f;
        case rules::Direction::Down:
            return -90.0f;
    }
    return 0.0f;
}

}  // namespace

void HintArrow::Update() {
    if (main == nullptr || arrow == nullptr) {
        return;
    }
    const GameBoard* board = GameBoard::Instance;
    const std::optional<rules::Move> move = main->hintShown() ? main->hint() : std::nullopt;
    const bool shown = move && board != nullptr && !board->GetBoard().empty();
    arrow->SetShown(shown);
    if (!shown) {
        return;
    }
    // Halfway between the line's first and last tiles.
    const bool isRow = rules::ShiftsRow(move->dir);
    // GetCell takes the column first. For a row move with row 2, the ends are (0, 2) and (kCols -
    // 1, 2).
    const Piece* first = board->GetCell(isRow ? 0 : move->column, isRow ? move->row : 0).GetPiece();
    const Piece* last =
        board
            ->GetCell(isRow ? rules::kCols - 1 : move->column, isRow ? move->row : rules::kRows - 1)
            .GetPiece();
    // With an end tile missing there is no midpoint, so the arrow shown just above is hidden
    // again.
    if (first == nullptr || last == nullptr) {
        arrow->SetShown(false);
        return;
    }
    const engine::Vec2 a = first->object().transform().WorldGeometry().center;
    const engine::Vec2 b = last->object().transform().WorldGeometry().center;
    // Ends at x 100 and 500 put the arrow at 300.
    arrow->transform().SetOffset(engine::Vec2{(a.x + b.x) / 2, (a.y + b.y) / 2});
    arrow->transform().SetAngle(AngleOf(move->dir));
}

}  // namespace wordloop
