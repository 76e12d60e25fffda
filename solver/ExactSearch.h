#pragma once
// The shortest solutions of small levels: an iterative-deepening depth-first search over
// moves, pruned by a bound that never overestimates (each word needs at least as many moves as
// the letters its best line lacks, since a move brings at most one new letter into a line
// across it). Worked in steps like the beam search (one step: one move tried), with its
// stack kept between calls, so it gives the same answer in one run or in slices. Boards are
// told apart by their letters alone; a path the game's evaluation (with its carried marks)
// does not complete exactly at its last move is passed over.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/BoardSize.h"
#include "rules/LevelState.h"
#include "rules/Move.h"

namespace wordloop {

class ExactSearch {
  public:
    static constexpr int32_t kMaxDepth = 16;

    explicit ExactSearch(const rules::LevelState& start);

    // Spends up to `steps` more steps; true once the search is over: a solution found at the
    // depth it proves shortest, or every length below `limit` (at most kMaxDepth) looked
    // through.
    bool Run(int64_t steps, int32_t limit);
    // Over with no solution shorter than the limit.
    bool proven() const { return proven_; }
    int64_t spent() const { return spent_; }
    // The shortest solution, once the search has found it.
    const std::optional<std::vector<rules::Move>>& best() const { return best_; }

  private:
    using Letters = std::array<char, rules::kCells>;
    struct Frame {
        Letters letters{};
        int32_t next = 0;  // the next move to try from here
    };

    int32_t Bound(const Letters& letters) const;
    bool Reads(const Letters& letters) const;
    bool Allowed(int32_t move) const;
    void Push(const Letters& letters);

    rules::LevelState start_;
    std::vector<std::string> words_;
    Letters root_{};
    std::array<std::array<int8_t, 26>, 8> need_{};
    int32_t threshold_ = 0;
    std::vector<Frame> stack_;
    std::vector<int32_t> path_;  // the moves to the top frame
    int64_t spent_ = 0;
    bool over_ = false;
    bool proven_ = false;
    std::optional<std::vector<rules::Move>> best_;
};

}  // namespace wordloop
