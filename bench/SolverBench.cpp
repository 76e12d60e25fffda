// The solvers per level band, on levels the game itself deals (its words and its letter deal):
// the constructive solver's time and mean solution length; the search's par within the game's
// budget against the constructive solver and against a hundred times the budget; and the time
// to a hint from a board in the middle of a level.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "bench/GameRig.h"
#include "content/Config.h"
#include "content/GameState.h"
#include "gameplay/testing/MainTesting.h"
#include "rules/LevelState.h"
#include "solver/SampleLevels.h"
#include "solver/SolutionSearch.h"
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

// Levels per band the search runs on: each takes a fraction of a second at par's budget and
// tens of seconds at a hundred times it.
constexpr std::size_t kParLevels = 8;
constexpr std::size_t kLimitLevels = 2;
constexpr int64_t kLimitFactor = 100;

std::size_t ParOf(const DealtLevel& l, int64_t budget) {
    const auto best = SolutionSearch::Solve(rules::LevelState(l.words, l.letters), budget);
    if (!best) {
        return 0;
    }
    return best->size();
}

// Par on the first `count` levels of the band next to another length for the same board, both
// as mean counters.
void MeanPar(benchmark::State& state, std::size_t bandIndex, std::size_t count,
             const char* otherName, std::size_t (*other)(const DealtLevel&)) {
    const LevelBand& band = SampleLevels::Bands().at(bandIndex);
    const std::vector<DealtLevel> levels = DealLevels(band.firstLevel);
    double par = 0;
    double others = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < count; ++i) {
            par += static_cast<double>(ParOf(levels[i], SolutionSearch::kParSteps));
            others += static_cast<double>(other(levels[i]));
        }
    }
    const double solved = static_cast<double>(state.iterations() * count);
    state.counters["par"] = par / solved;
    state.counters[otherName] = others / solved;
}

void BM_Par(benchmark::State& state, std::size_t bandIndex) {
    MeanPar(state, bandIndex, kParLevels, "constructive",
            [](const DealtLevel& l) { return Solver::Solve(l.letters, l.words).moves.size(); });
}

void BM_ParLimit(benchmark::State& state, std::size_t bandIndex) {
    MeanPar(state, bandIndex, kLimitLevels, "limit",
            [](const DealtLevel& l) { return ParOf(l, SolutionSearch::kParSteps * kLimitFactor); });
}

// A board in the middle of a level: half of the constructive solver's moves made and judged,
// as a player's moves are, so the board carries their marks.
rules::LevelState MiddleOf(const DealtLevel& l) {
    rules::LevelState state(l.words, l.letters);
    const std::vector<SolverMove> moves = Solver::Solve(l.letters, l.words).moves;
    for (std::size_t i = 0; i < moves.size() / 2; ++i) {
        state.Apply(moves[i]);
        state.Evaluate();
    }
    return state;
}

// The whole search for a hint, from boards in the middle of levels of every band; the
// counters are the median, the 95th percentile and the slowest, in milliseconds, of the time
// on the clock and of the processor time (what one core spends, whatever else the machine
// runs).
void BM_HintMidLevel(benchmark::State& state) {
    std::vector<rules::LevelState> boards;
    for (const LevelBand& band : SampleLevels::Bands()) {
        const std::vector<DealtLevel> levels = DealLevels(band.firstLevel);
        for (std::size_t i = 0; i < 4; ++i) {
            boards.push_back(MiddleOf(levels[i]));
        }
    }
    std::vector<double> ms;
    std::vector<double> cpuMs;
    for (auto _ : state) {
        for (const rules::LevelState& board : boards) {
            const auto start = std::chrono::steady_clock::now();
            const std::clock_t cpuStart = std::clock();
            benchmark::DoNotOptimize(SolutionSearch::Solve(board, SolutionSearch::kGameSteps));
            cpuMs.push_back(1000.0 * static_cast<double>(std::clock() - cpuStart) /
                            static_cast<double>(CLOCKS_PER_SEC));
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
    }
    const auto put = [&state](std::vector<double>& values, const std::string& prefix) {
        std::sort(values.begin(), values.end());
        const auto at = [&values](double q) {
            return values.at(static_cast<std::size_t>(q * static_cast<double>(values.size() - 1)));
        };
        state.counters[prefix + "p50_ms"] = at(0.5);
        state.counters[prefix + "p95_ms"] = at(0.95);
        state.counters[prefix + "max_ms"] = values.back();
    };
    put(ms, "");
    put(cpuMs, "cpu_");
}

// One benchmark per band, named by its first level. The searches run once: their figures are
// lengths and percentiles, not a mean time.
[[maybe_unused]] const bool kRegistered = [] {
    for (std::size_t i = 0; i < SampleLevels::Bands().size(); ++i) {
        const std::string band = SampleLevels::Bands()[i].Name();
        benchmark::RegisterBenchmark(("BM_Solve/band:" + band).c_str(), BM_Solve, i)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_Par/band:" + band).c_str(), BM_Par, i)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(1);
        benchmark::RegisterBenchmark(("BM_ParLimit/band:" + band).c_str(), BM_ParLimit, i)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(1);
    }
    benchmark::RegisterBenchmark("BM_HintMidLevel", BM_HintMidLevel)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(1);
    return true;
}();

}  // namespace
}  // namespace wordloop::bench
