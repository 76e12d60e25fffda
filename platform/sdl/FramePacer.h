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
    // After a rest (the loop slept until input or a due time): the next frame is a first one
    // again, of one default period, on a new schedule.
    void Restart() { started_ = false; }
    // The spacing of frames at a target (0 or less: the default rate).
    static double Period(int targetFps) { return 1.0 / (targetFps > 0 ? targetFps : kDefaultFps); }

  private:
    bool started_ = false;
    double lastBegin_ = 0.0;
    double nextDue_ = 0.0;
};

}  // namespace engine::sdl
