#pragma once
// Application control and the frame-rate policy, process-wide.
#include <functional>

namespace engine {

class App {
  public:
    static void RequestQuit();
    static bool quitRequested();
    // Running inside the authoring editor: always false in our builds; tests may set it.
    static bool insideAuthoringEditor();
    static void SetInsideAuthoringEditorForTests(bool inside);

    // Work finished on another thread: a front end resting between frames runs one soon, so
    // the game can take the result in. Safe from any thread; nothing happens without a handler.
    static void WakeFromAnyThread();
    // The front end's way of waking its loop (safe from any thread itself), or none.
    static void SetWakeHandler(std::function<void()> handler);
};

// What the front ends pace their frames by: a cap, and whether to wait for the display.
class FramePolicy {
  public:
    static int fps();  // -1: the front end's default
    static void SetFps(int fps);
    static int vsync();  // display refreshes per frame, 0 = none
    static void SetVsync(int count);
};

}  // namespace engine
