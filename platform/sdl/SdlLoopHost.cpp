/*
 * Implements the frame loop's clock, sleeps and event waits. SDL's wait calls take the event off
 * the queue, so WaitForInput keeps it in waited_ until the next Pump handles it ahead of the
 * events still queued.
 */
#include "platform/sdl/SdlLoopHost.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "platform/engine/App.h"
#include "platform/sdl/DesktopInput.h"
#include "platform/sdl/DesktopWindow.h"

namespace engine::sdl {

double SdlLoopHost::Now() {
    // The clock's starting point is arbitrary, so only differences between two readings mean
    // anything.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool SdlLoopHost::Pump() {
    if (waited_) {
        const SDL_Event e = *waited_;
        waited_.reset();
        input_.Handle(e);
    }
    return input_.Pump();
}

void SdlLoopHost::Sleep(double seconds) {
    if (seconds > 0.0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
}

void SdlLoopHost::WaitForInput(double seconds) {
    // A second wait would overwrite the event still held. The negated test also turns away NaN.
    if (waited_ || !(seconds > 0.0)) {
        return;
    }
    SDL_Event e;
    int got = 0;
    if (std::isinf(seconds)) {
        got = SDL_WaitEvent(&e);
    } else {
        // Whole milliseconds, rounded up: waking early would only mean a second wait.
        const double ms = std::ceil(seconds * 1000.0);
        // For example, 0.0042 s becomes 5 ms; huge waits are capped, since converting an
        // out-of-range double to int is undefined.
        const int timeout = ms >= static_cast<double>(std::numeric_limits<int>::max())
                                ? std::numeric_limits<int>::max()
                                : static_cast<int>(ms);
        got = SDL_WaitEventTimeout(&e, timeout);
    }
    if (got != 0) {
        waited_ = e;
    }
}

void SdlLoopHost::ApplyPolicy() {
    window_.ApplyVSync(FramePolicy::vsync());
}

}  // namespace engine::sdl
