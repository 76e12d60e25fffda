#pragma once
// Par and hints for the level in play. Par is the length of the shortest solution found from
// the dealt board within the game's budget; the hint is the first move of the best solution
// known from the board now on screen. Both are worked out in the background: par right after
// set-up, a new plan whenever the board leaves the one known (a move off the plan, an undo).
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "gameplay/SolutionWorker.h"
#include "rules/LevelState.h"
#include "rules/Move.h"

namespace wordloop {

class HintPlan {
  public:
    // Without a mode, each search takes the process's default when it starts.
    HintPlan() = default;
    explicit HintPlan(SolutionWorker::Mode mode) : mode_(mode) {}

    // A new board: what was known is forgotten and par is worked out for it.
    void Reset(const rules::LevelState& dealt);
    // Stops all work: the level is over.
    void Stop();

    // On the frame thread while the board is settled (every move judged): takes in an answer,
    // follows the plan along a move it names, and starts a search for a board that left it.
    void Update(const rules::LevelState& now);

    std::optional<int32_t> par() const { return par_; }
    // Par now: waits for the search of the dealt board if it is still running.
    std::optional<int32_t> FinishPar();
    // The first move of the plan, when the plan starts from `now`.
    std::optional<rules::Move> HintFor(const rules::LevelState& now) const;
    // Works out whatever search is running now (tests and tools).
    void Finish();
    bool Working() const { return worker_ != nullptr; }
    // A search runs in slices, one each frame: the frames must come.
    bool NeedsFrames() const { return worker_ != nullptr && worker_->inSlices(); }

  private:
    void Take();
    void Follow(const rules::LevelState& now);

    std::optional<SolutionWorker::Mode> mode_;
    std::unique_ptr<SolutionWorker> worker_;
    bool workingOnPar_ = false;
    std::optional<int32_t> par_;
    // The board the plan starts from, and its moves.
    std::optional<rules::LevelState> planBoard_;
    std::vector<rules::Move> plan_;
    // A board the search found no solution from: not searched again until the board changes.
    std::optional<rules::LetterGrid> unsolved_;
};

}  // namespace wordloop
