#pragma once
// Decides at each animation-frame callback whether the engine runs a frame, and how long that
// frame lasted. Displays refresh at 60, 90, 120 Hz or more; the game runs at most 60 frames a
// second (or the game's lower target), spread as evenly as the display's ticks allow.
#include <optional>

namespace engine::web {

class FramePacer {
  public:
    static constexpr int kMaxFramesPerSecond = 60;
    // A frame longer than this (a background tab, a debugger stop) counts as this long, so
    // nothing jumps when the page comes back.
    static constexpr double kMaxFrameSeconds = 0.25;
    // Animation-frame times jitter a little around the display's period.
    static constexpr double kToleranceMs = 1.0;

    // `nowMs`: the callback's time stamp. `targetFps`: the game's target frame rate (-1 or 0:
    // none). The frame's duration in seconds when a frame runs now, else nullopt.
    std::optional<double> Tick(double nowMs, int targetFps);

  private:
    std::optional<double> lastFrameMs_;
    double dueMs_ = 0.0;
};

}  // namespace engine::web
