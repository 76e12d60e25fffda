#include "gameplay/SolutionWorker.h"

#include <chrono>

#include "platform/engine/App.h"

namespace wordloop {

namespace {

// How often the thread looks whether it is still wanted.
constexpr int64_t kStopCheckSteps = 200;

SolutionWorker::Mode& ChosenMode() {
#if defined(__EMSCRIPTEN__)
    static SolutionWorker::Mode mode = SolutionWorker::Mode::Paced;
#else
    static SolutionWorker::Mode mode = SolutionWorker::Mode::Thread;
#endif
    return mode;
}

}  // namespace

SolutionWorker::Mode SolutionWorker::DefaultMode() {
    return ChosenMode();
}

void SolutionWorker::SetDefaultMode(Mode mode) {
    ChosenMode() = mode;
}

SolutionWorker::SolutionWorker(const rules::LevelState& board, int64_t budget, Mode mode)
    : board_(board), search_(board_, budget), paced_(mode == Mode::Paced) {
    if (mode == Mode::Thread) {
        // The thread owns the search until it says it is finished; the frame thread reads
        // the answer only then.
        thread_ = std::thread([this] {
            while (!stop_.load(std::memory_order_relaxed) && !search_.Run(kStopCheckSteps)) {
            }
            finished_.store(true, std::memory_order_release);
            engine::App::WakeFromAnyThread();
        });
    }
}

SolutionWorker::~SolutionWorker() {
    stop_.store(true, std::memory_order_relaxed);
    if (thread_.joinable()) {
        thread_.join();
    }
}

bool SolutionWorker::Poll() {
    if (taken_) {
        return true;
    }
    if (thread_.joinable()) {
        if (!finished_.load(std::memory_order_acquire)) {
            return false;
        }
        thread_.join();
    } else if (!RunSlices()) {
        return false;
    }
    best_ = search_.best();
    taken_ = true;
    return true;
}

bool SolutionWorker::RunSlices() {
    if (!paced_) {
        return search_.Run(kSliceSteps);
    }
    // Slices until the frame's share is spent: the answer is the same, only sooner. The last
    // slice may run past the share by one slice, at most one finish by the constructive
    // solver, which the rest of the frame leaves room for.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + std::chrono::microseconds(kPaceMicros);
    while (!search_.Run(kPacedSteps)) {
        if (Clock::now() >= until) {
            return false;
        }
    }
    return true;
}

void SolutionWorker::Finish() {
    if (thread_.joinable()) {
        thread_.join();
    } else {
        while (!search_.Run(kSliceSteps)) {
        }
    }
    Poll();
}

}  // namespace wordloop
