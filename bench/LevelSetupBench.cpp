// Level set-up on the real game scene: the whole set-up (words, deal, board rebuild, labels)
// and the letter deal alone, for levels across the level table.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/GameRig.h"
#include "content/Config.h"
#include "content/GameState.h"
#include "content/LevelParams.h"
#include "content/testing/ContentTesting.h"
#include "gameplay/testing/MainTesting.h"
#include "rules/BoardSize.h"

namespace wordloop::bench {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Main::InitializeLevel is private and has no test seam; Restart is the public path that runs
// it, adding only a stored-counter increment and hiding the (already hidden) pause panel. The
// frame after each set-up runs untimed: it releases the 48 tiles of the old board (measured
// separately in BM_LevelSetUpAndNextFrame).
void BM_LevelSetUp(benchmark::State& state) {
    const auto level = static_cast<int32_t>(state.range(0));
    GameRig rig(GameRig::AtLevel(level));
    Main& main = rig.main();
    for (auto _ : state) {
        main.currentLevel = level;
        rig.ClearInterstitialCounter();
        const auto start = Clock::now();
        main.OnRestartButtonClick();
        state.SetIterationTime(SecondsSince(start));
        rig.harness().Frames(1);
    }
    state.counters["words"] = static_cast<double>(main.currentLevelParams->words.size());
}
BENCHMARK(BM_LevelSetUp)
    ->ArgName("level")
    ->Arg(1)
    ->Arg(13)
    ->Arg(50)
    ->Arg(100)
    ->Arg(150)
    ->Arg(201)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The set-up together with the frame that follows it, which frees the old tiles and draws the
// new board: what a press of Next or Restart costs before the player sees the new level.
void BM_LevelSetUpAndNextFrame(benchmark::State& state) {
    const auto level = static_cast<int32_t>(state.range(0));
    GameRig rig(GameRig::AtLevel(level));
    Main& main = rig.main();
    for (auto _ : state) {
        main.currentLevel = level;
        rig.ClearInterstitialCounter();
        const auto start = Clock::now();
        main.OnRestartButtonClick();
        rig.harness().Frames(1);
        state.SetIterationTime(SecondsSince(start));
    }
}
BENCHMARK(BM_LevelSetUpAndNextFrame)
    ->ArgName("level")
    ->Arg(1)
    ->Arg(201)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The letter deal alone (Main::GetLevelLetters): word letters, filler letters, shuffles until
// no target word reads. The counter is the mean number of reshuffles per deal, from the
// letter source's consumption: fillers take one number each, every shuffle 47.
void BM_LetterDeal(benchmark::State& state) {
    const auto level = static_cast<int32_t>(state.range(0));
    GameRig rig(GameRig::AtLevel(level));
    Main& main = rig.main();

    // A pool of the level's word sets, drawn as consecutive set-ups would draw them.
    std::vector<std::shared_ptr<LevelParams>> pool;
    for (int i = 0; i < 256; ++i) {
        GameState::ClearOldUsedWords();
        pool.push_back(Config::GetLevelParams(level));
    }
    RandomSource& letters = ContentTesting::LetterRandom();
    constexpr int32_t kCells = rules::kCells;
    std::size_t next = 0;
    double reshuffles = 0;
    for (auto _ : state) {
        const std::shared_ptr<LevelParams>& params = pool[next];
        next = (next + 1) % pool.size();
        main.currentLevelParams = params;
        int32_t wordLetters = 0;
        for (const std::string& w : params->words) {
            wordLetters += static_cast<int32_t>(w.size());
        }
        const uint64_t before = letters.Consumed();
        benchmark::DoNotOptimize(MainTesting::GetLevelLetters(main, params));
        const auto taken = static_cast<double>(letters.Consumed() - before);
        const double fillers = wordLetters < kCells ? kCells - wordLetters : 0;
        reshuffles += (taken - fillers) / (kCells - 1) - 1;
    }
    state.counters["reshuffles"] =
        benchmark::Counter(reshuffles, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LetterDeal)
    ->ArgName("level")
    ->Arg(1)
    ->Arg(13)
    ->Arg(50)
    ->Arg(100)
    ->Arg(150)
    ->Arg(201)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wordloop::bench
