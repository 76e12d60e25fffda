#pragma once
// The game's window: portrait, about 85% of the display's usable height at start, resizable,
// sharp on high-density displays (drawn in real pixels), F11 for fullscreen.
#include <string>

#include "platform/engine/Math.h"
#include "platform/sdl/SdlHandles.h"

namespace engine::sdl {

// SDL's video, text and image libraries for the life of the object.
class SdlSession {
  public:
    SdlSession();  // throws std::runtime_error when there is no display
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

  private:
    bool ttf_ = false;
    bool image_ = false;
};

class DesktopWindow {
  public:
    static constexpr float kShareOfUsableHeight = 0.85f;

    explicit DesktopWindow(const std::string& title);  // throws std::runtime_error

    SDL_Window* window() const { return window_.get(); }
    SDL_Renderer* renderer() const { return renderer_.get(); }
    uint32_t id() const { return SDL_GetWindowID(window_.get()); }

    void ToggleFullscreen();
    // Follows the game's vertical-synchronisation setting (0: off).
    void ApplyVSync(int count);

    // Window coordinates (points, y down) <-> drawable pixels (y up), as the engine wants.
    Vec2 PointsToScreen(float x, float y) const;
    Vec2 ScreenToPoints(Vec2 screenPx) const;
    // A touch at normalised window coordinates (0..1, y down).
    Vec2 TouchToScreen(float nx, float ny) const;

  private:
    WindowHandle window_;
    RendererHandle renderer_;
    int vsync_ = -1;  // as applied; -1 before the first call
};

}  // namespace engine::sdl
