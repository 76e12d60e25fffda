#pragma once
// A front end as automation sees it: run one frame at a time and inject pointer and key input
// the way that front end receives it (the desktop pushes real window events through its own
// queue).
#include <string>

#include "platform/engine/Keys.h"
#include "platform/engine/Math.h"
#include "platform/engine/Pointer.h"

namespace engine {

class Engine;

class FrameDriver {
  public:
    virtual ~FrameDriver() = default;
    virtual Engine& engine() = 0;
    // Runs exactly one engine frame (headless: 1/60 s of game time).
    virtual void RunFrame() = 0;
    // Queues pointer input at a screen position in pixels, origin bottom-left, y up. It takes
    // effect in the next frame.
    virtual void InjectPointer(PointerAction action, Vec2 screenPx) = 0;
    // Queues a key press as the front end's keyboard would deliver it. It takes effect in the
    // next frame.
    virtual void InjectKey(const KeyPress& press) = 0;
    virtual Vec2 ScreenSize() const = 0;
    // Writes a PNG of the current frame. Returns false with a reason where not supported.
    virtual bool Screenshot(const std::string& path, std::string& error) = 0;
    // False once the application asked to quit (or the window was closed).
    virtual bool running() const = 0;
};

}  // namespace engine
