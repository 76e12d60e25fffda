#pragma once
// The real "Game" scene in the headless front end, with stored preferences in memory and the
// scripted advertising and review services.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "board/GameBoard.h"
#include "board/Mover.h"
#include "board/Piece.h"
#include "content/testing/ContentTesting.h"
#include "gameplay/Main.h"
#include "gameplay/testing/MainTesting.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Ui.h"
#include "platform/headless/HeadlessHarness.h"
#include "rules/BoardSize.h"
#include "services/PlatformServices.h"
#include "services/testing/ScriptedAds.h"
#include "services/testing/ScriptedReview.h"
#include "tests/rules/BoardRows.h"

namespace wordloop::testing {

// The board's rows of letters, row 0 first.
using rules::testing::LettersOf;
using rules::testing::Rows;

// A board of Z everywhere: no target word in these tests contains Z.
inline Rows ZRows() {
    return rules::testing::ZRowsWith();
}

// The one-move level: CAT appears when row 0 is shifted to the right.
inline Rows OneMoveCatRows() {
    Rows rows = ZRows();
    rows[0] = "ATZZZC";
    return rows;
}

enum class Dir { Left, Right, Up, Down };

class GameSceneFixture : public ::testing::Test {
  protected:
    // An advertising double that lets a test look around at the moment of an initialisation
    // or a show.
    class ObservedAds : public ScriptedAdsService {
      public:
        std::function<void()> onInitialize;
        std::function<void()> onShow;
        void Initialize(const std::string& gameId, bool testMode) override {
            ScriptedAdsService::Initialize(gameId, testMode);
            if (onInitialize) {
                onInitialize();
            }
        }
        void Show() override {
            ScriptedAdsService::Show();
            if (onShow) {
                onShow();
            }
        }
    };

    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        engine::App::SetInsideAuthoringEditorForTests(false);
        ContentTesting::Reset();
        Main::SetDealOverrideForTests({});
    }

    void TearDown() override {
        harness.reset();  // the scene goes first: its components still see the statics
        Main::SetDealOverrideForTests({});
        engine::App::SetInsideAuthoringEditorForTests(false);
        ContentTesting::Reset();
    }

    // --- Before the scene starts ---
    void StoreInt(const std::string& key, int32_t value) { pendingPrefs->SetInt(key, value); }
    void StoreFloat(const std::string& key, float value) { pendingPrefs->SetFloat(key, value); }
    void SkipTutorial() { StoreInt("tutorial_completed", 1); }
    // Every level set-up gets these words and this board.
    static void ForceDeal(std::vector<std::string> words, const Rows& rows) {
        Main::SetDealOverrideForTests([words = std::move(words), letters = LettersOf(rows)](
                                          int32_t) -> std::optional<Main::ForcedDeal> {
            return Main::ForcedDeal{words, letters};
        });
    }

    // Builds the scene and runs its first frame (the controller's set-up).
    void Launch(bool withMusic = false, bool withAds = true, bool withReview = true) {
        harness = std::make_unique<engine::HeadlessHarness>(std::move(pendingPrefs));
        pendingPrefs = std::make_unique<engine::MemoryPrefsStore>();  // for a later launch
        if (withAds) {
            auto service = std::make_unique<ObservedAds>();
            service->onInitialize = [this] {
                if (whenAdsInitialize) {
                    whenAdsInitialize();
                }
            };
            service->onShow = [this] {
                if (whenAdsShow) {
                    whenAdsShow();
                }
            };
            ads = service.get();
            PlatformServices::For(harness->engine()).SetAds(std::move(service));
        }
        if (withReview) {
            review = std::make_shared<ReviewScript>();
            PlatformServices::For(harness->engine())
                .SetReview(std::make_unique<ScriptedReviewService>(review));
        }
        harness->RegisterScene(kGameSceneName, [withMusic](engine::Scene& scene) {
            BuildGameScene(scene);
            if (withMusic) {
                // What the menu scene would have left behind.
                scene.CreateObject("_SoundTheme").Add<engine::SoundPlayer>();
            }
        });
        harness->Frames(1);
    }

    // --- The running scene ---
    engine::HeadlessHarness& h() { return *harness; }
    engine::PrefsStore& prefs() { return harness->engine().prefs(); }
    std::optional<int32_t> StoredInt(const std::string& key) {
        const auto v = prefs().Get(key);
        if (!v) {
            return std::nullopt;
        }
        return std::get<int32_t>(*v);
    }
    std::optional<float> StoredFloat(const std::string& key) {
        const auto v = prefs().Get(key);
        if (!v) {
            return std::nullopt;
        }
        return std::get<float>(*v);
    }

    static engine::SceneObject& Object(const std::string& name) {
        engine::SceneObject* o = engine::SceneObject::FindShown(name);
        if (o == nullptr) {
            throw std::runtime_error("no shown object named " + name);
        }
        return *o;
    }
    static Main& controller() { return Object("_Main").Require<Main>(); }
    static GameBoard& board() { return *GameBoard::Instance; }
    static Piece& TileAt(int32_t x, int32_t y) { return *board().GetCell(x, y).GetPiece(); }
    static Mover& mover() { return *Mover::instance; }

    // The letters on the board, row 0 first.
    static Rows BoardRows() {
        Rows rows(rules::kRows, std::string(rules::kCols, ' '));
        for (int32_t y = 0; y < rules::kRows; ++y) {
            for (int32_t x = 0; x < rules::kCols; ++x) {
                rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
                    TileAt(x, y).letter.at(0);
            }
        }
        return rows;
    }
    // Rewrites the tiles' letters in place, leaving their marks: the board as a move might
    // have left it.
    static void SetBoardLetters(const Rows& rows) {
        MainTesting::PlaceLetters(controller(), rows);
    }

    // Presses the tile on cell (x, y), drags it 60 pixels toward `dir` in four frames, releases
    // and runs until the mover is idle again.
    void Drag(int32_t x, int32_t y, Dir dir) {
        const engine::Vec2 start = h().ScreenPointOf(TileAt(x, y).object());
        const engine::Vec2 step = dir == Dir::Left    ? engine::Vec2{-15, 0}
                                  : dir == Dir::Right ? engine::Vec2{15, 0}
                                  : dir == Dir::Up    ? engine::Vec2{0, 15}
                                                      : engine::Vec2{0, -15};
        h().Press(start);
        engine::Vec2 p = start;
        for (int i = 0; i < 4; ++i) {
            p = p + step;
            h().Move(p);
        }
        h().Release(p);
        ASSERT_TRUE(h().RunUntil([] { return mover().state() == Mover::MoveState::Idle; }, 120));
    }

    void Tap(const std::string& name) { h().Click(h().ScreenPointOf(Object(name))); }
    // Long enough for any panel to finish sliding in or out.
    void SettlePanels() { h().Frames(20); }

    static bool PanelShown(const engine::Panel* panel) { return panel->shown(); }
    static engine::Panel& PanelOf(const std::string& name) {
        return Object(name).Require<engine::Panel>();
    }
    static engine::Text& Label(int i) {
        return Object("Word" + std::to_string(i)).Require<engine::Text>();
    }
    static std::string LevelLabel() { return Object("LevelValue").Require<engine::Text>().text; }

    // Lines logged since the previous call.
    static std::vector<std::string> NewLog() { return engine::Log::TakeNewLines(); }
    static int CountLines(const std::vector<std::string>& lines, const std::string& line) {
        int n = 0;
        for (const auto& l : lines) {
            n += l == line ? 1 : 0;
        }
        return n;
    }

    std::unique_ptr<engine::MemoryPrefsStore> pendingPrefs =
        std::make_unique<engine::MemoryPrefsStore>();
    std::unique_ptr<engine::HeadlessHarness> harness;
    ObservedAds* ads = nullptr;
    // Run when the advertising service is initialised or asked to show, from the next Launch
    // on (its first frame included).
    std::function<void()> whenAdsInitialize;
    std::function<void()> whenAdsShow;
    std::shared_ptr<ReviewScript> review;
};

}  // namespace wordloop::testing
