#pragma once
// What the Escape key does: it closes the open panel that has a close button (the pause panel,
// the menu's settings), else it opens the game's pause panel. It presses only a button that a
// player could press right now, so it never reaches under the tutorial, the level-complete panel
// or an advertisement. Every front end hands Escape to the engine like the game's other keys;
// both scenes carry an EscapeKey that takes it.
#include "platform/engine/Component.h"
#include "platform/engine/Keys.h"

namespace engine {
class Engine;
}

namespace wordloop {

// Returns whether a button was pressed.
bool PressEscape(engine::Engine& engine);

class EscapeKey : public engine::Component, public engine::KeyTarget {
  public:
    bool OnKey(const engine::KeyPress& press) override;
};

}  // namespace wordloop
