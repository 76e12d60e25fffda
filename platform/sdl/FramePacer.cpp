/*
 * Keeps a due time that moves on one period per frame, so sleeps even out frames of unequal work.
 */
#include "platform/sdl/FramePacer.h"

#include <algorithm>

namespace engine::sdl {

double FramePacer::BeginFrame(double now) {
    if (!started_) {
        started_ = true;
        lastBegin_ = now;
        nextDue_ = now;
        return 1.0 / kDefaultFps;
    }
    const double dt = std::clamp(now - lastBegin_, 0.0, kMaxFrameSeconds);
    lastBegin_ = now;
    return dt;
}

double FramePacer::SleepAfterFrame(double now, int targetFps) {
    const double period = 1.0 / (targetFps > 0 ? targetFps : kDefaultFps);
    nextDue_ += period;
    // At 60 fps, 10 ms late keeps the schedule and 20 ms late restarts it.
    if (nextDue_ < now - period) {
        nextDue_ = now;  // far behind: start afresh rather than rush
    }
    return std::max(0.0, nextDue_ - now);
}

}  // namespace engine::sdl
