#include "platform/web/FramePacer.h"

#include <algorithm>

namespace engine::web {

std::optional<double> FramePacer::Tick(double nowMs, int targetFps) {
    const int fps = targetFps > 0 ? std::min(targetFps, kMaxFramesPerSecond) : kMaxFramesPerSecond;
    const double intervalMs = 1000.0 / fps;
    if (!lastFrameMs_) {
        lastFrameMs_ = nowMs;
        dueMs_ = nowMs + intervalMs;
        return intervalMs / 1000.0;
    }
    if (nowMs + kToleranceMs < dueMs_) {
        return std::nullopt;
    }
    const double seconds = std::clamp((nowMs - *lastFrameMs_) / 1000.0, 0.0, kMaxFrameSeconds);
    lastFrameMs_ = nowMs;
    // Keep the schedule, so a 90 Hz display still averages 60 frames; after a long stall,
    // start a fresh one instead of running a burst of frames to catch up.
    dueMs_ += intervalMs;
    if (dueMs_ <= nowMs) {
        dueMs_ = nowMs + intervalMs;
    }
    return seconds;
}

}  // namespace engine::web
