#pragma once
// Short solutions from any board of a level in play, for par and hints. A beam search over
// moves, seeded by the constructive solver so that it always holds an answer once the seed
// replays, widened round after round while its budget lasts; small levels are first searched
// exactly (ExactSearch). The budget counts search steps
// (one step: one move tried and judged), every estimate is an integer and moves are tried in a
// fixed order, so a state and a budget give the same answer on every machine and build, in one
// run or in many slices.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "rules/LetterGrid.h"
#include "rules/LevelState.h"
#include "rules/Move.h"

namespace wordloop {

class ExactSearch;

class SolutionSearch {
  public:
    // What the game spends on a hint from a board off the plan: about 25 ms on one core
    // natively, under 200 ms in the browser's slices.
    static constexpr int64_t kGameSteps = 4000;
    // What it spends on par, in the background after set-up: about half a second on one core,
    // for solutions a quarter shorter at the highest levels than a hint's budget finds. Hints
    // from the dealt board follow par's solution.
    static constexpr int64_t kParSteps = 128000;

    // Takes the state as it is (words, tiles, carried marks). Nothing is worked out yet.
    SolutionSearch(const rules::LevelState& start, int64_t budget);
    ~SolutionSearch();
    SolutionSearch(SolutionSearch&&) noexcept;
    SolutionSearch& operator=(SolutionSearch&&) noexcept;

    // Spends up to `steps` more of the budget (the move in hand is always finished) and tells
    // whether the search is over: the budget spent or nothing shorter left to look for. The
    // first call also replays the constructive solver's answer on the board: the seed, kept
    // when the game's evaluation completes it.
    bool Run(int64_t steps);
    bool done() const { return done_; }
    int64_t spent() const { return spent_; }

    // The shortest solution known: its last move, and no earlier one, completes the level.
    const std::optional<std::vector<rules::Move>>& best() const { return best_; }

    // The whole search in one call.
    static std::optional<std::vector<rules::Move>> Solve(const rules::LevelState& start,
                                                         int64_t budget);

    // Replays `moves` on `state` with the game's evaluation after each: true when the last
    // move, and no earlier one, completes the level. An empty list never completes.
    static bool Completes(rules::LevelState state, const std::vector<rules::Move>& moves);

  private:
    struct Step {
        int32_t parent = 0;  // index in the layer before
        rules::Move move;
    };
    struct Candidate {
        int32_t estimate = 0;
        int32_t order = 0;  // the order it was tried in: ties go to the first
        Step step;
    };

    void RunExact(int64_t stop);
    void StartRound();
    void Expand(int32_t node);
    void NextLayer();
    std::vector<rules::Move> PathTo(int32_t node) const;
    void Found(int32_t node, const rules::Move& last);
    void RollOut(std::size_t node);
    void Offer(const std::vector<rules::Move>& moves);

    std::vector<std::string> words_;
    rules::LetterGrid startGrid_;
    int64_t budget_ = 0;
    int64_t spent_ = 0;
    bool done_ = false;
    bool seeded_ = false;
    std::optional<std::vector<rules::Move>> best_;

    // The round in progress: its beam width, the boards of the layer being expanded and the
    // steps that led to every layer so far.
    int32_t width_ = 0;
    std::vector<rules::LetterGrid> layer_;
    std::vector<std::vector<Step>> trail_;
    std::vector<Candidate> candidates_;
    std::unordered_set<uint64_t> seen_;
    int32_t nextNode_ = 0;
    // The layer's boards the constructive solver finishes before it is expanded.
    std::size_t rollOuts_ = 0;
    std::size_t nextRollOut_ = 0;
    bool roundOver_ = true;
    std::unique_ptr<ExactSearch> exact_;  // while the exact search has budget left
};

}  // namespace wordloop
