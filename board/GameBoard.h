#pragma once
#include <memory>
#include <string>
#include <vector>

#include "board/Cell.h"
#include "content/Settings.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

namespace wordloop {

// The grid of cells and letter tiles, indexed [x, y]: x the column from the left, y the row from
// the top. Rebuilt from scratch at every level set-up.
class GameBoard : public engine::Component {
  public:
    using Grid = std::vector<std::vector<std::shared_ptr<Cell>>>;  // [x][y]

    static GameBoard* Instance;

    engine::Transform* boardTransform = nullptr;         // set in the scene
    const engine::SceneObject* pieceTemplate = nullptr;  // set in the scene

    void OnCreated() override;
    void OnDestroyed() override;

    // Lays out 48 letters row by row from the top; letters past 48 are ignored; fewer is an
    // out-of-range error (std::out_of_range).
    void Initialize(const std::vector<std::string>& letters);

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

    std::shared_ptr<const Settings> settings;
    std::vector<engine::SceneObject*> boardPieces;
    Grid board;
};

}  // namespace wordloop
