#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Keys.h"
#include "platform/engine/SceneObject.h"
#include "rules/Move.h"

namespace wordloop {

class Cell;
class Main;

// Play without a pointer. The arrows move a cursor over the tiles (wrapping at the edges);
// Shift+arrow shifts the cursor tile's row (Left, Right) or column (Up, Down) one cell that way,
// through the mover exactly as a drag of that tile would, and the cursor goes with its tile.
// Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo, H asks for a hint as the hint button does, Enter and
// Space press the shown panel's primary button. The cursor shows from the first arrow key (which
// only shows it) and hides at any press of the pointer. Each new board starts it at the top-left
// tile. Arrows do nothing while the board is not open to play: they are the keyboard focus's
// then (the panels' buttons and sliders).
//
// The scene creates it after the mover, so its tick sees each frame's shift and glide step.
class KeyboardPlay : public engine::Component, public engine::KeyTarget {
  public:
    struct CursorCell {
        int32_t column = 0;
        int32_t row = 0;
        bool operator==(const CursorCell&) const = default;
    };

    Main* main = nullptr;                       // set in the scene
    engine::SceneObject* cursorRing = nullptr;  // set in the scene: drawn around the cursor tile

    void Start() override;
    void Update() override;
    bool OnKey(const engine::KeyPress& press) override;

    // The cursor's cell while it shows.
    std::optional<CursorCell> cursor() const;
    // The shift asked for while the mover was busy, to be made once it is idle.
    std::optional<rules::Direction> pendingShift() const { return pending; }

  private:
    void StartOnNewBoard();
    void MoveCursor(rules::Direction dir);
    void FollowShift(const rules::Move& shift);
    void RunPendingShift();
    void PlaceRing();

    CursorCell cell;
    bool shown = false;
    // At most one shift waits for the mover: fast keys never lose the next move, and never
    // pile up a backlog the player can no longer see.
    std::optional<rules::Direction> pending;
    uint64_t seenPresses = 0;
    uint64_t seenShifts = 0;
    // The top-left cell of the board the cursor is on: a new board has new cells.
    std::weak_ptr<const Cell> seenCorner;
};

}  // namespace wordloop
