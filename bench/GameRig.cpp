/*
 * Brings the whole game up headless and plays it through pointer input, so that benchmarks time
 * the real paths. The constructor resets process-wide state, prepares the preferences, assembles
 * the application and clicks through from the menu to a dealt board. After that, callers set up
 * levels or make a shift in two halves, a press and drag and then a release. Board, mover, random
 * sources and deal override are process-wide, so one rig should be alive at a time.
 */
#include "bench/GameRig.h"

#include <stdexcept>

#include "app/CliApp.h"
#include "app/GameScene.h"
#include "content/testing/ContentTesting.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SceneObject.h"
#include "platform/sqlite/SqlitePrefs.h"
#include "services/Pref.h"

namespace wordloop::bench {

// Both streams follow from the one seed, with unsigned wrap-around: seed 1 gives the words 1 and
// the letters 2654435762.
void ResetContent(uint32_t seed) {
    ContentTesting::Reset();
    ContentTesting::WordRandom().SeedForTests(seed);
    // A different stream for the letters, as two time seeds would give.
    ContentTesting::LetterRandom().SeedForTests(seed * 2654435761u + 1u);
}

// Row by row, so the letter at (x, y) lands at y * 6 + x on a six-column board: x 2, y 1 is entry
// 8. Row lengths are not checked.
std::vector<std::string> LettersOf(const std::vector<std::string>& rows) {
    std::vector<std::string> letters;
    for (const std::string& row : rows) {
        for (const char c : row) {
            letters.emplace_back(1, c);
        }
    }
    return letters;
}

GameRig::Options GameRig::AtLevel(int32_t level, uint32_t seed) {
    Options o;
    o.level = level;
    o.seed = seed;
    return o;
}

GameRig::Options GameRig::MenuOnly() {
    Options o;
    o.enterGame = false;
    return o;
}

GameRig::GameRig() : GameRig(Options{}) {}

GameRig::GameRig(const Options& options) {
    // The game logs a line per reshuffle; a terminal would be timed along with it.
    engine::Log::SetEchoToStderr(false);
    engine::App::SetInsideAuthoringEditorForTests(false);
    Main::SetDealOverrideForTests({});
    // The lambda keeps its own copy of the deal, since it outlives `options`, and ignores the
    // level it is asked for.
    if (options.forcedDeal) {
        Main::SetDealOverrideForTests(
            [deal = *options.forcedDeal](int32_t) -> std::optional<Main::ForcedDeal> {
                return deal;
            });
    }
    ResetContent(options.seed);

    std::unique_ptr<engine::PrefsStore> prefs =
        options.sqlitePrefsPath.empty()
            ? std::unique_ptr<engine::PrefsStore>(std::make_unique<engine::MemoryPrefsStore>())
            : engine::OpenSqlitePrefs(options.sqlitePrefsPath);
    // Written before the store moves into the harness, which leaves `prefs` null. In an existing
    // SQLite file these replace the stored values.
    prefs->SetInt("tutorial_completed", 1);
    prefs->SetInt("level", options.level);
    prefs->SetInt("interst_counter", 0);

    harness_ = std::make_unique<engine::HeadlessHarness>(std::move(prefs));
    AssembleWordloop(harness_->engine());
    harness_->Frames(2);
    if (!options.enterGame) {
        return;
    }
    engine::SceneObject* play = engine::SceneObject::FindShown("PlayButton");
    if (play == nullptr) {
        throw std::logic_error("the menu has no PlayButton");
    }
    harness_->Click(harness_->ScreenPointOf(*play));
    // The null test must precede board(), which dereferences the instance.
    const bool inGame = harness_->RunUntil(
        [this] {
            return harness_->engine().sceneName() == kGameSceneName && GameBoard::Instance &&
                   !board().pieces().empty();
        },
        120);
    if (!inGame) {
        throw std::logic_error("Play did not open the game scene");
    }
    // Let the scene settle (panels, first advertisement readiness) before anything is timed.
    harness_->Frames(90);
}

GameRig::~GameRig() {
    harness_.reset();  // the scenes go first: their components still see the statics
    Main::SetDealOverrideForTests({});
    ContentTesting::Reset();
}

Main& GameRig::main() const {
    engine::SceneObject* object = engine::SceneObject::FindShown("_Main");
    if (object == nullptr) {
        throw std::logic_error("the game scene is not up");
    }
    return object->Require<Main>();
}

void GameRig::ClearInterstitialCounter() {
    Pref::ResetInterstCounter();
}

// Restart sets up whatever currentLevel holds, so the level is assigned first.
void GameRig::SetUpLevel(int32_t level) {
    Main& m = main();
    m.currentLevel = level;
    ClearInterstitialCounter();
    m.OnRestartButtonClick();
}

// Screen y grows upward, so Up adds to y. The pointer stays down until ReleaseAndSettle.
void GameRig::PressAndDrag(int32_t x, int32_t y, Dir dir, float distance) {
    const engine::Vec2 start = harness_->ScreenPointOf(TileAt(x, y).object());
    const engine::Vec2 step = dir == Dir::Left    ? engine::Vec2{-distance, 0}
                              : dir == Dir::Right ? engine::Vec2{distance, 0}
                              : dir == Dir::Up    ? engine::Vec2{0, distance}
                                                  : engine::Vec2{0, -distance};
    harness_->Press(start);
    harness_->Move(start + step);
}

int GameRig::ReleaseAndSettle() {
    harness_->Release();
    // Starts at 1 for the release itself; a mover already idle returns 1.
    int frames = 1;
    while (mover().state() != Mover::MoveState::Idle) {
        if (frames > 600) {
            throw std::logic_error("the shift never finished");
        }
        harness_->Frames(1);
        ++frames;
    }
    return frames;
}

}  // namespace wordloop::bench
