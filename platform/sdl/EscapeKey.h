#pragma once
// What the Escape key does on the desktop: it closes the open panel that has a close button
// (the pause panel, the menu's settings), else it opens the game's pause panel. It presses
// only a button that a player could press right now, so it never reaches under the tutorial,
// the level-complete panel or an advertisement.
namespace engine {
class Engine;
}

namespace engine::sdl {

// Returns whether a button was pressed.
bool PressEscape(Engine& engine);

}  // namespace engine::sdl
