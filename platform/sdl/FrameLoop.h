#pragma once
// The interactive main loop of the desktop: frames at the frame-rate cap while anything
// changes, and between changes a rest until input arrives or the engine's next due time, so
// a level left on screen costs nothing. Free of SDL, so tests drive it with a fake clock.
#include <cstdint>

#include "platform/sdl/FramePacer.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

// What the loop needs of the window system and the clock.
class LoopHost {
  public:
    virtual ~LoopHost() = default;
    virtual double Now() = 0;  // seconds on a steady clock
    // Hands queued input to the engine; false once the window is closed.
    virtual bool Pump() = 0;
    virtual void Sleep(double seconds) = 0;
    // Returns when input is waiting or `seconds` have passed (infinity: only input).
    virtual void WaitForInput(double seconds) = 0;
    // After each frame, before the wait: the display settings of the frame policy.
    virtual void ApplyPolicy() {}
    // After every engine frame: what the window shows beside the frame (the mouse cursor).
    virtual void FrameDone() {}
    // Once, when the first frame is up.
    virtual void FirstFrameShown() {}
    // True while the window still needs frames drawn although nothing in the game changes
    // (a fullscreen switch the window system may apply late): no rest until then.
    virtual bool OwesFrames() { return false; }
};

class FrameLoop {
  public:
    FrameLoop(Engine& engine, LoopHost& host, FramePacer& pacer)
        : engine_(engine), host_(host), pacer_(pacer) {}

    // One frame and the wait after it; false when the game quit or the window closed.
    bool Step();
    void Run() {
        while (Step()) {
        }
    }

    int64_t frames() const { return frames_; }
    int64_t rests() const { return rests_; }  // waits for input or a due time

  private:
    Engine& engine_;
    LoopHost& host_;
    FramePacer& pacer_;
    double lastBegin_ = 0.0;
    bool resting_ = false;
    int64_t frames_ = 0;
    int64_t rests_ = 0;
};

}  // namespace engine::sdl
