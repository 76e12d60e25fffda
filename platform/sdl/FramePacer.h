#pragma once
// When the next frame is due: frames are spaced evenly at the target rate, and a frame that
// came late (a stall, a dragged window) starts a new schedule instead of a burst of catch-up
// frames. Times are seconds on a steady clock.
namespace engine::sdl {

class FramePacer {
  public:
    static constexpr int kDefaultFps = 60;
    // Frame durations handed to the game are capped, so a long stall does not fling tiles.
    static constexpr double kMaxFrameSeconds = 0.1;

    // Called at the start of a frame; returns the frame's duration for the game.
    double BeginFrame(double now);
    // Called when the frame's work is done: how long to sleep before the next one (0 or more).
    // A target of 0 or less means the default rate.
    double SleepAfterFrame(double now, int targetFps);

  private:
    bool started_ = false;
    double lastBegin_ = 0.0;
    double nextDue_ = 0.0;
};

}  // namespace engine::sdl
