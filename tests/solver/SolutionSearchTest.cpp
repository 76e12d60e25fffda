/*
 * Exercises the budgeted search for short solutions on dealt boards, on boards reached by random
 * moves and on a small board made by hand. Answers are replayed from the same starting state with
 * Completes, and on dealt boards their length is held against the constructive Solver's. Other
 * tests cover running the search in slices, a zero budget and growing budgets.
 */
#include "solver/SolutionSearch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "rules/LevelState.h"
#include "solver/SampleLevels.h"
#include "solver/Solver.h"
#include "tests/rules/BoardRows.h"

namespace wordloop {
namespace {

using rules::Direction;
using rules::LevelState;
using rules::Move;
using rules::testing::LettersOf;

// A small budget keeps the suite quick; the game's own is measured in the benchmarks.
constexpr int64_t kSteps = 1500;

// One level's words together with the grid letters dealt for them; LevelState and Solver take
// both.
struct DealtLevel {
    std::vector<std::string> words;
    std::vector<std::string> letters;
};

// The words must be picked first, since the deal is made from them. Both steps draw from the same
// generator, so a caller's seed fixes the whole level.
DealtLevel DealFor(const LevelBand& band, std::mt19937& rng) {
    auto words = SampleLevels::PickWords(band.lengths, rng);
    auto letters = SampleLevels::Deal(words, rng);
    return {std::move(words), std::move(letters)};
}

// Random moves, each judged as the game judges it, stopping short of a completion: a board
// in the middle of a level with the marks it carries.
LevelState Wander(LevelState state, int32_t moves, std::mt19937& rng) {
    // A move that would complete the level is dropped but still uses up an iteration, so moves is
    // an upper limit on how many are applied.
    for (int32_t i = 0; i < moves; ++i) {
        const auto dir = static_cast<Direction>(rng() % 4);
        // Braced initialisers are evaluated left to right, so the column is drawn before the row
        // and a seed gives the same walk everywhere.
        const Move move{static_cast<int32_t>(rng() % rules::kCols),
                        static_cast<int32_t>(rng() % rules::kRows), dir};
        // Tried on a copy, so a completing move can be thrown away. The copy that was evaluated is
        // the one kept, along with whatever judging it recorded.
        LevelState next = state;
        next.Apply(move);
        if (!next.Evaluate().complete) {
            state = std::move(next);
        }
    }
    return state;
}

TEST(SolutionSearchTest, DealtBoardsOfEveryBandSolveNoLongerThanTheConstructiveSolver) {
    for (const LevelBand& band : SampleLevels::Bands()) {
        // Seeding from the band's first level makes each band's deal independent of the bands run
        // before it.
        std::mt19937 rng(static_cast<std::mt19937::result_type>(500 + band.firstLevel));
        const DealtLevel level = DealFor(band, rng);
        const LevelState start(level.words, level.letters);
        const auto best = SolutionSearch::Solve(start, kSteps);
        ASSERT_TRUE(best.has_value()) << band.Name();
        EXPECT_TRUE(SolutionSearch::Completes(start, *best)) << band.Name();
        EXPECT_LE(best->size(), Solver::Solve(level.letters, level.words).moves.size())
            << band.Name();
    }
}

TEST(SolutionSearchTest, BoardsReachedByRandomMovesWithTheirMarksStillSolve) {
    const std::vector<std::size_t> bands = {0, 5, 12, SampleLevels::Bands().size() - 1};
    std::mt19937 rng(77);
    for (const std::size_t b : bands) {
        const DealtLevel level = DealFor(SampleLevels::Bands().at(b), rng);
        for (const int32_t moves : {1, 9, 40}) {
            // Each walk starts again from the dealt board, while the generator runs on, so the
            // three walks use different draws.
            const LevelState middle = Wander(LevelState(level.words, level.letters), moves, rng);
            const auto best = SolutionSearch::Solve(middle, kSteps);
            ASSERT_TRUE(best.has_value()) << middle.ToText();
            EXPECT_TRUE(SolutionSearch::Completes(middle, *best)) << middle.ToText();
        }
    }
}

TEST(SolutionSearchTest, TheSameStateAndBudgetGiveTheSameAnswerInOneRunOrInSlices) {
    // Band 14 is searched by the beam alone, band 5 exactly first.
    for (const std::size_t band : {14u, 5u}) {
        std::mt19937 rng(3);
        const DealtLevel level = DealFor(SampleLevels::Bands().at(band), rng);
        const LevelState start(level.words, level.letters);
        const auto whole = SolutionSearch::Solve(start, kSteps);

        SolutionSearch sliced(start, kSteps);
        int32_t slices = 0;
        // Run returns false while work remains, so slices counts the unfinished calls only. 37
        // does not divide the budget of 1500, so the slices do not line up with its end.
        while (!sliced.Run(37)) {
            ++slices;
        }
        EXPECT_GT(slices, 1) << band;
        EXPECT_EQ(sliced.best(), whole) << band;
        // A second full run in the same process would differ if a search left something behind
        // that changed the next one.
        EXPECT_EQ(SolutionSearch::Solve(start, kSteps), whole) << band;
    }
}

TEST(SolutionSearchTest, AnAnswerFromTheSeedAloneAndNoWorseWithMoreBudget) {
    std::mt19937 rng(12);
    const DealtLevel level = DealFor(SampleLevels::Bands().at(10), rng);
    const LevelState start(level.words, level.letters);
    SolutionSearch seedOnly(start, 0);
    // With no budget at all, the first call already reports that it is done, and an answer must be
    // there.
    EXPECT_TRUE(seedOnly.Run(0));
    ASSERT_TRUE(seedOnly.best().has_value());
    EXPECT_LE(seedOnly.best()->size(), Solver::Solve(level.letters, level.words).moves.size());
    std::size_t last = seedOnly.best()->size();
    for (const int64_t budget : {200, 2000, 8000}) {
        const auto best = SolutionSearch::Solve(start, budget);
        ASSERT_TRUE(best.has_value());
        EXPECT_LE(best->size(), last) << budget;
        // Each budget is compared with the one before it, not just with the seed, so lengths may
        // never rise from 0 to 200 to 2000 to 8000.
        last = best->size();
    }
}

class HandMadeBoardTest : public testing::Test {
  protected:
    // CAT reads after row 0 moves right, DOG after row 4 does; nothing reads yet.
    const Move catIn_{0, 0, Direction::Right};
    const Move dogIn_{0, 4, Direction::Right};
    const Move quiet_{0, 7, Direction::Right};  // a row of Zs: the letters stay as they are
    // Shifting a row right wraps its last letter to the front: ATZZZC becomes CATZZZ and OGZZZD
    // becomes DOGZZZ. Tests that change the board work on a copy.
    const LevelState state_{{"CAT", "DOG"},
                            LettersOf({"ATZZZC", "ZZZZZZ", "ZZZZZZ", "ZZZZZZ", "OGZZZD", "ZZZZZZ",
                                       "ZZZZZZ", "ZZZZZZ"})};
};

TEST_F(HandMadeBoardTest, FindsTheShortestSolution) {
    const auto best = SolutionSearch::Solve(state_, kSteps);
    ASSERT_TRUE(best.has_value());
    // One move shifts a single line, and the words wait in different rows, so two moves are the
    // least that can spell both.
    EXPECT_EQ(best->size(), 2u);
    EXPECT_TRUE(SolutionSearch::Completes(state_, *best));
}

TEST_F(HandMadeBoardTest, CompletesOnlyAtTheLastMove) {
    // The last two lists spell both words at their second move. The quiet moves after that leave
    // the words readable, yet the lists fail because completion came before the end.
    const std::vector<std::vector<Move>> notSolutions = {
        {}, {catIn_}, {catIn_, dogIn_, quiet_}, {dogIn_, catIn_, quiet_, quiet_}};
    for (const auto& moves : notSolutions) {
        EXPECT_FALSE(SolutionSearch::Completes(state_, moves)) << moves.size();
    }
    EXPECT_TRUE(SolutionSearch::Completes(state_, {catIn_, dogIn_}));
    // A quiet move in the middle does no harm, as CAT is still missing until the third move.
    EXPECT_TRUE(SolutionSearch::Completes(state_, {dogIn_, quiet_, catIn_}));
}

TEST_F(HandMadeBoardTest, AnAlreadySpelledBoardStillTakesAMove) {
    // The game judges a board only after a move.
    LevelState spelled = state_;
    spelled.Apply(catIn_);
    spelled.Apply(dogIn_);
    const auto best = SolutionSearch::Solve(spelled, kSteps);
    ASSERT_TRUE(best.has_value());
    // Moving a row of Zs keeps both words in place, so a single move is enough.
    EXPECT_EQ(best->size(), 1u);
    EXPECT_TRUE(SolutionSearch::Completes(spelled, *best));
}

}  // namespace
}  // namespace wordloop
