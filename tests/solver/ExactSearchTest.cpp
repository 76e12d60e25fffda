/*
 * Checks ExactSearch against a brute-force search and against itself. The first test compares its
 * answer with the shortest sequence found by trying all moves in order of length, on small dealt
 * levels. The second runs one level whole, with a tight length limit and in small slices of work,
 * and expects the three runs to agree. Fixed random seeds keep the input repeatable.
 */
#include "solver/ExactSearch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "rules/LevelState.h"
#include "solver/SampleLevels.h"
#include "solver/SolutionSearch.h"

namespace wordloop {
namespace {

using rules::Direction;
using rules::LevelState;
using rules::Move;

// A move shifts a whole row or column, so one cell per line stands for the others. Eight rows and
// six columns, two ways each, make 28 moves.
std::vector<Move> EveryMove() {
    std::vector<Move> moves;
    for (int32_t y = 0; y < rules::kRows; ++y) {
        moves.push_back(Move{0, y, Direction::Left});
        moves.push_back(Move{0, y, Direction::Right});
    }
    for (int32_t x = 0; x < rules::kCols; ++x) {
        moves.push_back(Move{x, 0, Direction::Up});
        moves.push_back(Move{x, 0, Direction::Down});
    }
    return moves;
}

// The length of the shortest solution by trying every sequence of up to `most` moves, or
// nothing when none is that short.
std::optional<std::size_t> ShortestByTrying(const LevelState& start, std::size_t most) {
    const std::vector<Move> all = EveryMove();
    std::vector<Move> moves;
    // Depth-first over sequences of exactly `length` moves. The lambda cannot name itself, so it
    // is passed in as `self`.
    const auto tryAll = [&](auto& self, std::size_t length) -> bool {
        if (moves.size() == length) {
            return SolutionSearch::Completes(start, moves);
        }
        for (const Move& m : all) {
            moves.push_back(m);
            const bool found = self(self, length);
            // Undone before the result is looked at, so `moves` is empty again when the next
            // length starts.
            moves.pop_back();
            if (found) {
                return true;
            }
        }
        return false;
    };
    // Lengths go up, so the first hit is the shortest. Three moves mean 28 * 28 * 28 = 21,952
    // sequences.
    for (std::size_t length = 1; length <= most; ++length) {
        if (tryAll(tryAll, length)) {
            return length;
        }
    }
    return std::nullopt;
}

TEST(ExactSearchTest, FindsTheShortestSolutionOfDealtOneWordLevels) {
    // Trying every sequence of three moves is quick; longer answers are only checked to be
    // longer than three and complete.
    constexpr std::size_t kTried = 3;
    std::mt19937 rng(41);
    const LevelBand& band = SampleLevels::Bands().front();
    for (int i = 0; i < 6; ++i) {
        const auto words = SampleLevels::PickWords(band.lengths, rng);
        const LevelState start(words, SampleLevels::Deal(words, rng));
        ExactSearch search(start);
        // The second argument is an exclusive bound on the length, so kMaxDepth + 1 still admits a
        // solution of kMaxDepth moves.
        ASSERT_TRUE(search.Run(int64_t{1} << 40, ExactSearch::kMaxDepth + 1)) << start.ToText();
        ASSERT_TRUE(search.best().has_value()) << start.ToText();
        EXPECT_TRUE(SolutionSearch::Completes(start, *search.best())) << start.ToText();
        const std::optional<std::size_t> shortest = ShortestByTrying(start, kTried);
        if (shortest) {
            EXPECT_EQ(search.best()->size(), *shortest) << start.ToText();
        } else {
            // Every sequence of up to three moves has failed by now, so a shorter answer would
            // contradict the trial.
            EXPECT_GT(search.best()->size(), kTried) << start.ToText();
        }
    }
}

TEST(ExactSearchTest, StopsAtTheLimitAndGivesTheSameAnswerInSlices) {
    std::mt19937 rng(5);
    const LevelBand& band = SampleLevels::Bands().at(3);  // two words of three letters
    const auto words = SampleLevels::PickWords(band.lengths, rng);
    const LevelState start(words, SampleLevels::Deal(words, rng));

    ExactSearch whole(start);
    ASSERT_TRUE(whole.Run(int64_t{1} << 40, ExactSearch::kMaxDepth + 1));
    ASSERT_TRUE(whole.best().has_value());
    const auto length = static_cast<int32_t>(whole.best()->size());

    // Nothing shorter than the solution exists: a search limited to it proves that and finds
    // none.
    ExactSearch limited(start);
    EXPECT_TRUE(limited.Run(int64_t{1} << 40, length));
    EXPECT_TRUE(limited.proven());
    EXPECT_FALSE(limited.best().has_value());

    ExactSearch sliced(start);
    int32_t slices = 0;
    // Run returns false when its allowance is used up; calling it again on the same object carries
    // on from there.
    while (!sliced.Run(97, ExactSearch::kMaxDepth + 1)) {
        ++slices;
    }
    // Makes sure the search really was interrupted, or the comparisons below would show nothing.
    EXPECT_GT(slices, 1);
    EXPECT_EQ(sliced.best(), whole.best());
    // Equal work shows that resuming neither repeats nor skips a part of the search.
    EXPECT_EQ(sliced.spent(), whole.spent());
}

}  // namespace
}  // namespace wordloop
