// Frames of the game scene while par is worked out for a freshly set-up level: on its own
// thread, as on the desktop, and in paced slices between frames, the browser's way, run
// natively. Each frame is timed on the frame thread, on the clock and in the thread's own
// processor time (what a busy machine's other work does not inflate); the counters are the
// median, the 95th percentile and the slowest frame in milliseconds, against the 16.7 ms of a
// 60 Hz display.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <time.h>

#include "bench/GameRig.h"
#include "gameplay/SolutionWorker.h"

namespace wordloop::bench {
namespace {

constexpr int32_t kLevels[] = {25, 66, 121, 201};
// Far longer than any search takes; the figure counts only frames while it runs.
constexpr auto kGiveUp = std::chrono::seconds(60);

double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void PutPercentiles(benchmark::State& state, std::vector<double>& ms, const std::string& prefix) {
    std::sort(ms.begin(), ms.end());
    const auto at = [&ms](double q) {
        return ms.empty() ? 0.0
                          : ms.at(static_cast<std::size_t>(q * static_cast<double>(ms.size() - 1)));
    };
    state.counters[prefix + "p50_ms"] = at(0.5);
    state.counters[prefix + "p95_ms"] = at(0.95);
    state.counters[prefix + "max_ms"] = ms.empty() ? 0.0 : ms.back();
}

void BM_FramesWhileParIsWorkedOut(benchmark::State& state, SolutionWorker::Mode mode) {
    const SolutionWorker::Mode before = SolutionWorker::DefaultMode();
    SolutionWorker::SetDefaultMode(mode);
    std::vector<double> ms;
    std::vector<double> cpuMs;
    double frames = 0;
    for (auto _ : state) {
        for (const int32_t level : kLevels) {
            GameRig rig(GameRig::AtLevel(level, 11));
            rig.SetUpLevel(level);
            const auto giveUp = std::chrono::steady_clock::now() + kGiveUp;
            while (!rig.main().par() && std::chrono::steady_clock::now() < giveUp) {
                const auto start = std::chrono::steady_clock::now();
                const double cpuStart = ThreadMs();
                rig.harness().Frames(1);
                cpuMs.push_back(ThreadMs() - cpuStart);
                ms.push_back(std::chrono::duration<double, std::milli>(
                                 std::chrono::steady_clock::now() - start)
                                 .count());
                ++frames;
            }
        }
    }
    SolutionWorker::SetDefaultMode(before);
    PutPercentiles(state, ms, "");
    PutPercentiles(state, cpuMs, "cpu_");
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
}

BENCHMARK_CAPTURE(BM_FramesWhileParIsWorkedOut, thread, SolutionWorker::Mode::Thread)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(1);
BENCHMARK_CAPTURE(BM_FramesWhileParIsWorkedOut, paced, SolutionWorker::Mode::Paced)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(1);

}  // namespace
}  // namespace wordloop::bench
