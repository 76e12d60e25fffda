#pragma once
#include <memory>
#include <string>
#include <vector>

#include "board/BoardModel.h"
#include "board/Cell.h"
#include "content/Settings.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

namespace wordloop {

// The grid of cells and letter tiles, indexed [x, y]: x the column from the left, y the row from
// the top: the view of a board model's state. Rebuilt from scratch at every level set-up; after
// a change of the state, each tile follows its identity to its new cell.
class GameBoard : public engine::Component {
  public:
    using Grid = std::vector<std::vector<std::shared_ptr<Cell>>>;  // [x][y]

    static GameBoard* Instance;

    engine::Transform* boardTransform = nullptr;         // set in the scene
    const engine::SceneObject* pieceTemplate = nullptr;  // set in the scene

    void OnCreated() override;
    void OnDestroyed() override;

    // Lays out 48 letters row by row from the top, on a plain board of its own with no game
    // behind it; letters past 48 are ignored; fewer is an out-of-range error
    // (std::out_of_range).
    void Initialize(const std::vector<std::string>& letters);
    // Shows `model`'s state on a new grid of tiles: the game's set-up. The model must outlive
    // the board's use of it.
    void Show(BoardModel& model);
    // The model shown, on which the mover makes its moves. Throws std::logic_error before any.
    BoardModel& model() const;

    // After the state changed: every tile stands on the cell its identity now has, with its
    // letter. Returns the tiles that changed cells, to glide; their looks stay until
    // ShowMarks.
    std::vector<Piece*> Follow();
    // The tiles' looks from the state's marks: solved for the word a tile is marked for.
    void ShowMarks();

    const Grid& GetBoard() const { return board; }
    // Throws std::out_of_range outside the grid.
    Cell& GetCell(int32_t x, int32_t y) const;
    // Empty outside the grid.
    std::vector<std::shared_ptr<Cell>> GetRowCells(int32_t rowIndex) const;
    std::vector<std::shared_ptr<Cell>> GetColumnCells(int32_t colIndex) const;

    // For tests and tools: the tile objects of the current grid, in the order they were made.
    const std::vector<engine::SceneObject*>& pieces() const { return boardPieces; }

  private:
    void ClearPreviousState();
    void Rebuild();

    std::shared_ptr<const Settings> settings;
    std::vector<engine::SceneObject*> boardPieces;
    Grid board;
    std::vector<Piece*> piecesById;   // by tile identity
    std::vector<int32_t> shownMarks;  // by tile identity: the mark its look shows
    std::unique_ptr<PlainBoardModel> plainModel;
    BoardModel* shownModel = nullptr;
};

}  // namespace wordloop
