#pragma once
// Application control and the frame-rate policy, process-wide.

namespace engine {

class App {
  public:
    static void RequestQuit();
    static bool quitRequested();
    // Running inside the authoring editor: always false in our builds; tests may set it.
    static bool insideAuthoringEditor();
    static void SetInsideAuthoringEditorForTests(bool inside);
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
