/*
 * Draws a board model's letter grid as tile objects and keeps them in step with it. Both entry
 * points, one for a plain list of letters and one for a game's model, choose the model to show and
 * then rebuild the grid. After a move, Follow brings tiles to their new cells and ShowMarks then
 * updates their looks. Both find a tile by its identity in the grid, not by its position, so the
 * same object persists through shifts until the next rebuild.
 */
#include "board/GameBoard.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "board/Mover.h"
#include "board/Piece.h"
#include "content/Config.h"
#include "platform/engine/Transform.h"
#include "rules/BoardSize.h"

namespace wordloop {

GameBoard* GameBoard::Instance = nullptr;

void GameBoard::OnCreated() {
    Instance = this;
    boardPieces.clear();
    settings = Config::GetSettings();
}

void GameBoard::OnDestroyed() {
    // A board created later may already have taken Instance, and destroying this one must not
    // clear that.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void GameBoard::Initialize(const std::vector<std::string>& letters) {
    // Checked before anything is torn down: a short list must not leave a half-built grid or a
    // tile object that nobody tracks.
    const auto needed = static_cast<std::size_t>(settings->boardCols) *
                        static_cast<std::size_t>(settings->boardRows);
    if (letters.size() < needed) {
        throw std::out_of_range("the board needs " + std::to_string(needed) + " letters, got " +
                                std::to_string(letters.size()));
    }
    plainModel = std::make_unique<PlainBoardModel>(letters);
    shownModel = plainModel.get();
    Rebuild();
}

void GameBoard::Show(BoardModel& model) {
    shownModel = &model;
    Rebuild();
    // The plain model goes only once shownModel points elsewhere, so the pointer is never left on
    // a freed model.
    plainModel.reset();
}

BoardModel& GameBoard::model() const {
    if (shownModel == nullptr) {
        throw std::logic_error("the board shows no level yet");
    }
    return *shownModel;
}

void GameBoard::Rebuild() {
    const int32_t cols = settings->boardCols;
    const int32_t rows = settings->boardRows;
    if (boardTransform == nullptr || pieceTemplate == nullptr) {
        throw std::logic_error("the board lacks its rectangle or its tile template");
    }
    // Fetched before the teardown, so that having no model throws while the old tiles still stand.
    const rules::LetterGrid& grid = model().state().grid();

    // The mover must not keep gliding tiles of the grid about to go, nor finish their move.
    if (Mover::instance != nullptr) {
        Mover::instance->DropMove();
    }
    if (!board.empty()) {
        ClearPreviousState();
    }

    board.assign(static_cast<std::size_t>(cols),
                 std::vector<std::shared_ptr<Cell>>(static_cast<std::size_t>(rows)));
    piecesById.assign(static_cast<std::size_t>(rules::kCells), nullptr);
    // A new tile counts as showing no mark, so the first ShowMarks touches only the tiles that
    // carry one.
    shownMarks.assign(static_cast<std::size_t>(rules::kCells), rules::LetterGrid::kNoMark);
    for (int32_t y = 0; y < rows; ++y) {
        for (int32_t x = 0; x < cols; ++x) {
            auto cell = std::make_shared<Cell>(x, y);
            board[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = cell;
            engine::SceneObject& object =
                engine::SceneObject::Instantiate(*pieceTemplate, *boardTransform);
            // Recorded before the steps that may throw, so a tile from a failed build is still
            // destroyed by the next rebuild.
            boardPieces.push_back(&object);
            Piece& piece = object.Require<Piece>();
            piece.Initialize(x, y, std::string(grid.LetterAt(x, y)), *boardTransform);
            cell->SetPiece(&piece);
            piecesById.at(static_cast<std::size_t>(grid.TileId(x, y))) = &piece;
        }
    }
}

std::vector<Piece*> GameBoard::Follow() {
    std::vector<Piece*> moved;
    model().state().grid().ForEachTile([&](int32_t cell, char letter, int32_t id, int32_t) {
        Piece* piece = piecesById.at(static_cast<std::size_t>(id));
        if (piece->letter.size() != 1 || piece->letter[0] != letter) {
            piece->SetLetter(std::string(1, letter));
        }
        const int32_t x = rules::XOf(cell);
        const int32_t y = rules::YOf(cell);
        if (piece->x != x || piece->y != y) {
            // The cell left behind needs no clearing, as the tile now there has moved too and
            // overwrites it: if A and B swap, A's visit fills B's old cell and B's visit fills
            // A's.
            GetCell(x, y).SetPiece(piece);
            piece->SetCoord(x, y);
            moved.push_back(piece);
        }
    });
    return moved;
}

void GameBoard::ShowMarks() {
    const rules::LevelState& state = model().state();
    // Every tile is judged after every move and few change: only those are touched.
    state.grid().ForEachTile([&](int32_t, char, int32_t id, int32_t mark) {
        const auto i = static_cast<std::size_t>(id);
        if (shownMarks.at(i) == mark) {
            return;
        }
        shownMarks[i] = mark;
        Piece& piece = *piecesById.at(i);
        if (mark == rules::LetterGrid::kNoMark) {
            piece.SetIncorrect();
        } else {
            // The mark is an index into the level's words, so mark 2 shows the third word; a tile
            // going from one word to another is restyled directly, without being unmarked first.
            piece.SetSolved(state.words().at(static_cast<std::size_t>(mark)));
        }
    });
}

// Cells and piecesById still point at the destroyed tiles after this, so the caller must refill
// them before anything reads them.
void GameBoard::ClearPreviousState() {
    for (engine::SceneObject* object : boardPieces) {
        engine::SceneObject::Destroy(*object);
    }
    boardPieces.clear();
}

Cell& GameBoard::GetCell(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || static_cast<std::size_t>(x) >= board.size() ||
        static_cast<std::size_t>(y) >= board[static_cast<std::size_t>(x)].size()) {
        throw std::out_of_range("no cell [" + std::to_string(x) + ", " + std::to_string(y) +
                                "] on the board");
    }
    const auto& cell = board[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    // Rebuild starts with null cells and fills them one by one, so a throw midway leaves the rest
    // null.
    if (cell == nullptr) {
        throw std::logic_error("the board was left half-built by a failed set-up");
    }
    return *cell;
}

std::vector<std::shared_ptr<Cell>> GameBoard::GetRowCells(int32_t rowIndex) const {
    std::vector<std::shared_ptr<Cell>> cells;
    if (rowIndex < 0 || rowIndex >= settings->boardRows) {
        return cells;
    }
    // The grid is stored by column, so a row takes one cell from each, left to right: row 2 is
    // board[0][2], board[1][2] and so on.
    for (const auto& column : board) {
        if (static_cast<std::size_t>(rowIndex) < column.size()) {
            cells.push_back(column[static_cast<std::size_t>(rowIndex)]);
        }
    }
    return cells;
}

std::vector<std::shared_ptr<Cell>> GameBoard::GetColumnCells(int32_t colIndex) const {
    if (colIndex < 0 || colIndex >= settings->boardCols ||
        static_cast<std::size_t>(colIndex) >= board.size()) {
        return {};
    }
    return board[static_cast<std::size_t>(colIndex)];
}

}  // namespace wordloop
