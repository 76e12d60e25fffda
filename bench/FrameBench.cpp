// One frame in the headless front end: a synthetic scene of the game scene's size (the engine
// alone), the menu, and the idle game scene.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/GameRig.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Ui.h"
#include "platform/headless/HeadlessHarness.h"

namespace wordloop::bench {
namespace {

// 48 tiles of an image and a one-letter label, under one board object, and nothing that runs
// per frame: what drawing a board costs the engine without any game logic.
void BuildSyntheticScene(engine::Scene& scene) {
    engine::SceneObject& board = scene.CreateObject("Board");
    board.transform().extraSize = {960, 1280};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 6; ++x) {
            engine::SceneObject& tile =
                board.CreateChild("Tile " + std::to_string(x) + "," + std::to_string(y));
            tile.transform().extraSize = {150, 150};
            tile.transform().SetOffset({x * 160.0f, -y * 160.0f});
            tile.Add<engine::Image>();
            engine::SceneObject& label = tile.CreateChild("Letter");
            label.transform().extraSize = {150, 150};
            auto& text = label.Add<engine::Text>();
            text.text = std::string(1, static_cast<char>('A' + (x + y * 6) % 26));
            text.fontSize = 96;
        }
    }
}

void BM_FrameSynthetic(benchmark::State& state) {
    engine::HeadlessHarness harness;
    harness.RegisterScene("Synthetic", BuildSyntheticScene);
    harness.Frames(2);
    for (auto _ : state) {
        harness.Frames(1);
    }
    state.counters["commands"] =
        static_cast<double>(harness.engine().lastDrawList().commands.size());
}
BENCHMARK(BM_FrameSynthetic)->Unit(benchmark::kMicrosecond);

void BM_FrameMenu(benchmark::State& state) {
    GameRig rig(GameRig::MenuOnly());
    rig.harness().Frames(60);
    for (auto _ : state) {
        rig.harness().Frames(1);
    }
    state.counters["commands"] =
        static_cast<double>(rig.harness().engine().lastDrawList().commands.size());
}
BENCHMARK(BM_FrameMenu)->Unit(benchmark::kMicrosecond);

void BM_FrameGame(benchmark::State& state) {
    GameRig rig(GameRig::AtLevel(201));
    for (auto _ : state) {
        rig.harness().Frames(1);
    }
    state.counters["commands"] =
        static_cast<double>(rig.harness().engine().lastDrawList().commands.size());
}
BENCHMARK(BM_FrameGame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wordloop::bench
