#include "platform/sdl/FrameLoop.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/App.h"
#include "platform/engine/Engine.h"

namespace engine::sdl {

bool FrameLoop::Step() {
    if (!host_.Pump()) {
        return false;
    }
    const double begin = host_.Now();
    if (resting_) {
        // Nothing moved while resting: that time passes at once, and the frame that follows
        // is an ordinary short one, so an animation it starts begins smoothly.
        resting_ = false;
        pacer_.Restart();
        engine_.PassTime(begin - lastBegin_ - FramePacer::Period(FramePacer::kDefaultFps));
    }
    lastBegin_ = begin;
    const double dt = pacer_.BeginFrame(begin);
    engine_.Frame(dt);
    host_.FrameDone();
    if (++frames_ == 1) {
        host_.FirstFrameShown();
    }
    if (App::quitRequested()) {
        return false;
    }
    host_.ApplyPolicy();
    const int fps = FramePolicy::fps();
    const double now = host_.Now();
    const double capped = pacer_.SleepAfterFrame(now, fps);
    const double due = engine_.SecondsUntilDue();
    if (due <= now - begin + capped || host_.OwesFrames()) {
        host_.Sleep(capped);
        return true;
    }
    ++rests_;
    resting_ = true;
    host_.WaitForInput(std::isinf(due) ? due : begin + due - now);
    // The cap holds for input too: a burst of events is taken a frame period at a time.
    const double earliest = begin + FramePacer::Period(fps);
    const double after = host_.Now();
    if (after < earliest) {
        host_.Sleep(earliest - after);
    }
    return true;
}

}  // namespace engine::sdl
