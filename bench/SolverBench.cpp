// The solver per level band, on levels the game itself deals (its words and its letter deal);
// the counter is the mean length of the solutions.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/GameRig.h"
#include "content/Config.h"
#include "content/GameState.h"
#include "gameplay/testing/MainTesting.h"
#include "solver/SampleLevels.h"
#include "solver/Solver.h"

namespace wordloop::bench {
namespace {

struct DealtLevel {
    std::vector<std::string> words;
    std::vector<std::string> letters;
};

constexpr int kLevelsPerBand = 32;

std::vector<DealtLevel> DealLevels(int32_t level) {
    GameRig rig(GameRig::AtLevel(level, 11));
    Main& main = rig.main();
    std::vector<DealtLevel> levels;
    for (int i = 0; i < kLevelsPerBand; ++i) {
        GameState::ClearOldUsedWords();
        main.currentLevelParams = Config::GetLevelParams(level);
        levels.push_back({main.currentLevelParams->words,
                          MainTesting::GetLevelLetters(main, main.currentLevelParams)});
    }
    return levels;
}

void BM_Solve(benchmark::State& state, std::size_t bandIndex) {
    const LevelBand& band = SampleLevels::Bands().at(bandIndex);
    const std::vector<DealtLevel> levels = DealLevels(band.firstLevel);
    std::size_t next = 0;
    double moves = 0;
    for (auto _ : state) {
        const DealtLevel& l = levels[next];
        next = (next + 1) % levels.size();
        const Solution s = Solver::Solve(l.letters, l.words);
        moves += static_cast<double>(s.moves.size());
        benchmark::DoNotOptimize(s);
    }
    state.counters["moves"] = benchmark::Counter(moves, benchmark::Counter::kAvgIterations);
}

// One benchmark per band, named by its first level.
[[maybe_unused]] const bool kRegistered = [] {
    for (std::size_t i = 0; i < SampleLevels::Bands().size(); ++i) {
        const std::string name = "BM_Solve/band:" + SampleLevels::Bands()[i].Name();
        benchmark::RegisterBenchmark(name.c_str(), BM_Solve, i)->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
}  // namespace wordloop::bench
