// libFuzzer target: a stream of pointer events against the game scene, with the local ads and
// review services. The input also picks the stored level, whether the tutorial was confirmed,
// the interstitial counter and the seeds of the level content. Whatever the stream, the game
// must not crash, trip a sanitizer or break a board invariant (BoardWatch).
//
// FuzzedDataProvider takes integers from the end of an input, so the hand-made seeds in
// corpus/pointer read backwards: two content seeds, the level, the tutorial flag and the
// counter, then one byte per operation and its arguments. They complete level 1 and close the
// interstitial of the fourth Next, complete level 13 and close the review card, and confirm the
// tutorial and restart.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AutomationScene.h"
#include "app/GameScene.h"
#include "app/LocalAds.h"
#include "app/LocalReview.h"
#include "board/GameBoard.h"
#include "board/Mover.h"
#include "board/Piece.h"
#include "content/GameState.h"
#include "content/testing/ContentTesting.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/headless/HeadlessHarness.h"
#include "services/PlatformServices.h"
#include "solver/Solver.h"
#include "tests/player/BoardWatch.h"

namespace {

using wordloop::player::BoardWatch;

constexpr int kMaxEvents = 300;
// Frames one input may run, so that every input stays quick.
constexpr int kMaxFrames = 800;
// The controls a player can reach; presses elsewhere come from the raw positions.
constexpr std::array<const char*, 10> kControls = {"PauseButton",       "PauseCloseButton",
                                                   "RestartButton",     "NextButton",
                                                   "GotItButton",       "InterstitialCloseButton",
                                                   "ReviewCloseButton", "MusicSlider",
                                                   "SoundSlider",       "QuitButton"};

[[noreturn]] void Broken(const BoardWatch& watch) {
    std::fprintf(stderr, "board invariant broken: %s\n", watch.fault()->c_str());
    std::abort();
}

// The moves that would complete the level from the board as it was when they were planned;
// dragging them one by one leads the stream to completed levels, Next and the overlays.
class Plan {
  public:
    std::optional<wordloop::SolverMove> NextMove() {
        const wordloop::GameBoard* board = wordloop::GameBoard::Instance;
        const auto params = wordloop::GameState::GetLevelParams();
        if (params == nullptr) {
            return std::nullopt;
        }
        if (params != params_) {
            std::vector<std::string> letters;
            for (int32_t y = 0; y < 8; ++y) {
                for (int32_t x = 0; x < 6; ++x) {
                    letters.push_back(board->GetCell(x, y).GetPiece()->letter);
                }
            }
            params_ = params;
            moves_ = wordloop::Solver::Solve(letters, params->words).moves;
            next_ = 0;
        }
        if (next_ >= moves_.size()) {
            return std::nullopt;  // planned to the end: planned again at the next set-up
        }
        return moves_.at(next_++);
    }

  private:
    std::shared_ptr<wordloop::LevelParams> params_;
    std::vector<wordloop::SolverMove> moves_;
    std::size_t next_ = 0;
};

engine::Vec2 RandomPoint(FuzzedDataProvider& in) {
    return {static_cast<float>(in.ConsumeIntegralInRange<int>(-200, 1280)),
            static_cast<float>(in.ConsumeIntegralInRange<int>(-200, 2120))};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    wordloop::ContentTesting::Reset();
    wordloop::ContentTesting::WordRandom().SeedForTests(in.ConsumeIntegral<uint32_t>());
    wordloop::ContentTesting::LetterRandom().SeedForTests(in.ConsumeIntegral<uint32_t>());
    auto prefs = std::make_unique<engine::MemoryPrefsStore>();
    prefs->SetInt("level", in.ConsumeIntegralInRange<int32_t>(1, 400));
    prefs->SetInt("tutorial_completed", in.ConsumeBool() ? 1 : 0);
    prefs->SetInt("interst_counter", in.ConsumeIntegralInRange<int32_t>(0, 5));

    engine::HeadlessHarness harness(std::move(prefs));
    harness.RegisterScene(wordloop::kGameSceneName, wordloop::BuildGameScene);
    wordloop::PlatformServices& services = wordloop::PlatformServices::For(harness.engine());
    services.SetAds(std::make_unique<wordloop::LocalAdsService>());
    services.SetReview(std::make_unique<wordloop::LocalReviewService>());
    harness.Start();
    harness.Frames(1);
    BoardWatch& watch = harness.engine().scene().CreateObject("_BoardWatch").Add<BoardWatch>();

    engine::Vec2 pointer{540, 960};
    Plan plan;
    const int64_t lastFrame = engine::Clock::frameNumber() + kMaxFrames;
    for (int i = 0; i < kMaxEvents && in.remaining_bytes() > 0 && harness.running() &&
                    engine::Clock::frameNumber() < lastFrame;
         ++i) {
        switch (in.ConsumeIntegralInRange<int>(0, 8)) {
            case 0:
                pointer = RandomPoint(in);
                harness.Press(pointer);
                break;
            case 1:
                pointer = RandomPoint(in);
                harness.Move(pointer);
                break;
            case 2:
                harness.Release(pointer);
                break;
            case 3: {
                // On a tile, wherever it is now (it may be gliding).
                const int32_t x = in.ConsumeIntegralInRange<int32_t>(0, 5);
                const int32_t y = in.ConsumeIntegralInRange<int32_t>(0, 7);
                const wordloop::Piece* piece =
                    wordloop::GameBoard::Instance->GetCell(x, y).GetPiece();
                pointer = wordloop::automation::ScreenCentreOf(harness.engine(), piece->object());
                harness.Press(pointer);
                break;
            }
            case 4:
                pointer =
                    pointer +
                    engine::Vec2{static_cast<float>(in.ConsumeIntegralInRange<int>(-300, 300)),
                                 static_cast<float>(in.ConsumeIntegralInRange<int>(-300, 300))};
                harness.Move(pointer);
                break;
            case 5:
                harness.Frames(in.ConsumeIntegralInRange<int>(1, 40));
                break;
            case 8: {
                // The plan's next move as a player drags it once the tiles rest: press, four
                // steps, release.
                harness.RunUntil(
                    [] {
                        return wordloop::Mover::instance->state() !=
                               wordloop::Mover::MoveState::Gliding;
                    },
                    60);
                const std::optional<wordloop::SolverMove> move = plan.NextMove();
                if (!move) {
                    break;
                }
                const wordloop::Piece* piece =
                    wordloop::GameBoard::Instance->GetCell(move->column, move->row).GetPiece();
                pointer = wordloop::automation::ScreenCentreOf(harness.engine(), piece->object());
                const engine::Vec2 step =
                    move->dir == wordloop::Direction::Left    ? engine::Vec2{-15, 0}
                    : move->dir == wordloop::Direction::Right ? engine::Vec2{15, 0}
                    : move->dir == wordloop::Direction::Up    ? engine::Vec2{0, 15}
                                                              : engine::Vec2{0, -15};
                harness.Press(pointer);
                for (int s = 0; s < 4; ++s) {
                    pointer = pointer + step;
                    harness.Move(pointer);
                }
                harness.Release(pointer);
                harness.Frames(in.ConsumeIntegralInRange<int>(0, 20));
                break;
            }
            case 6:
            case 7: {
                const char* name =
                    kControls[in.ConsumeIntegralInRange<std::size_t>(0, kControls.size() - 1)];
                if (engine::SceneObject* control =
                        wordloop::automation::FindTopmostShown(harness.engine(), name)) {
                    pointer = wordloop::automation::ScreenCentreOf(harness.engine(), *control);
                    harness.Click(pointer);
                }
                break;
            }
        }
        if (watch.fault()) {
            Broken(watch);
        }
    }
    // Let every move in progress end, then look once more.
    if (harness.running()) {
        harness.Release(pointer);
        harness.RunUntil(
            [] {
                return wordloop::Mover::instance->state() != wordloop::Mover::MoveState::Gliding;
            },
            600);
        watch.Check();
        if (watch.fault()) {
            Broken(watch);
        }
    }
    return 0;
}
