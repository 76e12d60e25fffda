// One shift on the real game scene in the headless front end, from the press on a tile to the
// frame in which the last tile arrives and the controller has evaluated the board
// (finishMoveEvent): every frame in between, drawing included, one evaluation.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "bench/GameRig.h"
#include "content/GameState.h"

namespace wordloop::bench {
namespace {

using Clock = std::chrono::steady_clock;

enum class Line { Row, Column };

// Alternates the two directions so that the board comes back to the dealt one, where no word
// reads: the level never completes under the benchmark.
void BM_Shift(benchmark::State& state) {
    const auto line = static_cast<Line>(state.range(0));
    GameRig rig(GameRig::AtLevel(201, 3));
    int frames = 0;
    bool forward = true;
    for (auto _ : state) {
        const Dir dir = line == Line::Row ? (forward ? Dir::Right : Dir::Left)
                                          : (forward ? Dir::Down : Dir::Up);
        forward = !forward;
        const auto start = Clock::now();
        rig.PressAndDrag(2, 3, dir);
        frames = 2 + rig.ReleaseAndSettle();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!GameState::IsActive()) {
            state.SkipWithError("a shift completed the level");
            return;
        }
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_Shift)
    ->ArgName("line")
    ->Arg(static_cast<int>(Line::Row))
    ->Arg(static_cast<int>(Line::Column))
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wordloop::bench
