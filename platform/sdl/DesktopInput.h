#pragma once
// Turns the window's events into the engine's pointer input (screen pixels, y up) and keys: F11
// toggles fullscreen here, the game's keys (arrows, Enter, Space, Escape, undo and redo) go on
// to the engine. The left mouse button and the first finger of a touch screen both drive the
// one pointer; a touch's synthetic mouse events are ignored, so a tap counts once.
#include <cstdint>
#include <optional>

#include "platform/sdl/DesktopWindow.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

class SdlFrontEnd;

class DesktopInput {
  public:
    DesktopInput(Engine& engine, DesktopWindow& window, SdlFrontEnd& frontEnd)
        : engine_(engine), window_(window), frontEnd_(frontEnd) {}

    // Handles every queued event. False once the window was closed or the game quit.
    bool Pump();
    void Handle(const SDL_Event& e);
    bool closed() const { return closed_; }

  private:
    void HandleWindow(const SDL_WindowEvent& e);
    void HandleKey(const SDL_KeyboardEvent& e);
    void FlushMotion();

    Engine& engine_;
    DesktopWindow& window_;
    SdlFrontEnd& frontEnd_;
    std::optional<Vec2> motion_;          // the latest move not yet handed on
    std::optional<SDL_FingerID> finger_;  // the finger that drives the pointer
    bool closed_ = false;
};

}  // namespace engine::sdl
