#pragma once
// The game's keys as SDL names them, both ways: the window's key events become the engine's key
// presses, and automation's presses become window key events.
#include <SDL.h>

#include <optional>

#include "platform/engine/Keys.h"

namespace engine::sdl {

// The press a key-down event stands for, or nullopt for a key the game does not take (or one
// held with Alt, which belongs to the window system). Cmd (the GUI key) counts as Ctrl.
std::optional<KeyPress> KeyPressOf(const SDL_KeyboardEvent& e);

// Whether a held key's repeats count as presses: only the plain arrows, so holding one runs the
// cursor along while a held Shift+arrow, undo or Enter acts once.
bool RepeatsCount(const KeyPress& press);

// The key-down event a player's keyboard would send for `press` to the window `windowId`.
SDL_Event KeyDownEventOf(const KeyPress& press, Uint32 windowId);

}  // namespace engine::sdl
