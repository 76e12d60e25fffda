#pragma once
// The mouse cursor over the window: a hand over a button a click would press, the arrow
// elsewhere.
#include "platform/sdl/DesktopWindow.h"
#include "platform/sdl/SdlHandles.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

class HandCursor {
  public:
    HandCursor();
    // Looks again under the mouse, after a frame: the mouse may have moved, or what lies under
    // a still mouse may have changed (a panel slid in, a button was disabled).
    void Update(Engine& engine, const DesktopWindow& window);

  private:
    CursorHandle handCursor_;
    CursorHandle arrowCursor_;
    bool hand_ = false;
};

}  // namespace engine::sdl
