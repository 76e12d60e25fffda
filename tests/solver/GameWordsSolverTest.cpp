#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "solver/GameWords.h"
#include "solver/SampleLevels.h"
#include "solver/Solver.h"

namespace wordloop {

void PrintTo(const LevelBand& band, std::ostream* os);

namespace {

// The game's lists hold many words that read inside others (a word and its plural or a longer
// word starting with it), which decides where the solver may put them.
class GameWordsSolverTest : public testing::TestWithParam<LevelBand> {};

TEST_P(GameWordsSolverTest, SolvesDealsOfTheGamesWords) {
    const LevelBand& band = GetParam();
    std::mt19937 rng(static_cast<std::mt19937::result_type>(5000 + band.firstLevel));
    for (int32_t round = 0; round < 25; ++round) {
        const auto words = SampleLevels::PickWords(band.lengths, rng, GameWords);
        const auto letters = SampleLevels::Deal(words, rng);
        const Solution solution = Solver::Solve(letters, words);
        ASSERT_TRUE(Solver::Verify(letters, words, solution.moves))
            << band.Name() << " round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryBand, GameWordsSolverTest, testing::ValuesIn(SampleLevels::Bands()),
                         [](const testing::TestParamInfo<LevelBand>& info) {
                             return "Levels" + std::to_string(info.param.firstLevel);
                         });

}  // namespace
}  // namespace wordloop
