#pragma once
// One search for a short solution, worked out away from the frame: natively on a thread of its
// own, which gets its own copy of the board; in the browser build, which has no threads, in
// slices of search steps between frames. The frame thread polls for the answer. All give the
// answer the search gives in one run: the budget counts steps, not time.
#include <atomic>
#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

#include "rules/LevelState.h"
#include "rules/Move.h"
#include "solver/SolutionSearch.h"

namespace wordloop {

class SolutionWorker {
  public:
    // Slices: one fixed slice per frame. Paced: slices while the frame's share of time lasts,
    // so a fast machine has its answer in fewer frames.
    enum class Mode { Thread, Slices, Paced };
    // Paced in the browser build, a thread elsewhere, unless set for the process: a scripted
    // run works in fixed slices, so a script sees par and hints at the same frame on every
    // machine.
    static Mode DefaultMode();
    static void SetDefaultMode(Mode mode);
    // Steps per frame in fixed slices: par's budget in about twenty frames, each taking a few
    // milliseconds natively.
    static constexpr int64_t kSliceSteps = 6400;
    // Paced slices run in steps of this many, well under a millisecond in the browser, while
    // this much of a frame in microseconds lasts. Searches run only between moves, when a
    // frame of the level at rest costs a fraction of a millisecond, so a share of 7 ms and
    // one slice past it still leave the frame on time.
    static constexpr int64_t kPacedSteps = 200;
    static constexpr int64_t kPaceMicros = 7000;

    SolutionWorker(const rules::LevelState& board, int64_t budget, Mode mode = DefaultMode());
    // Stops the search and waits for its thread.
    ~SolutionWorker();
    SolutionWorker(const SolutionWorker&) = delete;
    SolutionWorker& operator=(const SolutionWorker&) = delete;

    // On the frame thread, once a frame: one slice, or a look at the thread. True once the
    // answer is in.
    bool Poll();
    // Works the search out to the end now, on the calling thread if need be.
    void Finish();

    const rules::LevelState& board() const { return board_; }
    // Worked out between frames, so every frame counts until it is done.
    bool inSlices() const { return !thread_.joinable() && !taken_; }
    // The shortest solution found, once Poll has said so.
    const std::optional<std::vector<rules::Move>>& best() const { return best_; }

  private:
    bool RunSlices();

    const rules::LevelState board_;
    SolutionSearch search_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> finished_{false};
    std::thread thread_;
    bool taken_ = false;
    const bool paced_;
    std::optional<std::vector<rules::Move>> best_;
};

}  // namespace wordloop
