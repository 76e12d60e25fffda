// The look, reduced motion and text size settings in the real scenes: the settings panel's
// rows, what a change does to what is on screen, and what reduced motion leaves moving.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/AutomationScene.h"
#include "app/CliApp.h"
#include "app/LookStyle.h"
#include "app/Theme.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Motion.h"
#include "platform/engine/SystemLook.h"
#include "shell/PieceRotator.h"
#include "tests/gameplay/GameSceneFixture.h"

namespace wordloop {
namespace {

using engine::SceneObject;

class LookSettingsTest : public ::testing::Test {
  protected:
    LookSettingsTest() {
        engine::Log::SetEchoToStderr(false);
        Look::Forget();
        AssembleWordloop(harness.engine());
        harness.Frames(2);
        Tap("SettingsButton");
        harness.Frames(30);
    }
    ~LookSettingsTest() override {
        engine::SystemLook::SetPrefersDark(false);
        Look::Forget();
    }
    SceneObject& Get(const std::string& name) {
        SceneObject* o = automation::FindInScene(harness.engine(), name);
        if (o == nullptr) {
            throw std::runtime_error("no object " + name);
        }
        return *o;
    }
    engine::Text& TextOf(const std::string& name) { return Get(name).Require<engine::Text>(); }
    std::string Caption(const std::string& button) {
        return Get(button).child(0).Require<engine::Text>().text;
    }
    void Tap(const std::string& name) {
        SceneObject* object = automation::FindTopmostShown(harness.engine(), name);
        ASSERT_NE(object, nullptr) << name;
        harness.Click(harness.ScreenPointOf(*object));
        harness.Frames(1);
    }
    engine::HeadlessHarness harness;
};

TEST_F(LookSettingsTest, EachRowStepsThroughItsChoicesAndNamesTheOneInForce) {
    struct Row {
        const char* button;
        std::vector<std::string> captions;  // from the default on
    };
    const Row rows[] = {
        {"LookButton", {"Look: System", "Look: Light", "Look: Dark", "Look: High contrast"}},
        {"ReducedMotionButton", {"Reduced motion: Off", "Reduced motion: On"}},
        {"TextSizeButton", {"Text size: 100 %", "Text size: 125 %", "Text size: 150 %"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        for (std::size_t i = 0; i <= row.captions.size(); ++i) {
            EXPECT_EQ(Caption(row.button), row.captions.at(i % row.captions.size()));
            Tap(row.button);
        }
    }
    EXPECT_EQ(Look::Choice(), LookChoice::Light);
    EXPECT_TRUE(Look::ReducedMotionSetting());
    EXPECT_EQ(Look::TextSizePercent(), 125);
    EXPECT_TRUE(Get("SettingsContainer").Require<engine::Panel>().shown()) << "the panel stays";
}

// What is already on screen takes the new look in the next frame: sprites, text colours by
// what they are for, and the page's chrome colour.
TEST_F(LookSettingsTest, AChangedLookRestylesTheSceneInPlace) {
    const auto expectLook = [&](LookShown look) {
        const Palette& p = Look::ColoursOf(look);
        EXPECT_EQ(Look::Shown(), look);
        EXPECT_EQ(Get("Background").Require<engine::Image>().sprite, theme::Background());
        EXPECT_EQ(Get("SettingsCard").Require<engine::Image>().sprite, theme::PanelCard());
        EXPECT_EQ(Get("TitleTile1").Require<engine::Image>().sprite, theme::TileDefault());
        EXPECT_EQ(TextOf("SettingsTitle").color.ToRgba8(), p.ink);
        EXPECT_EQ(TextOf("Tagline").color.ToRgba8(), p.inkSoft);
        EXPECT_EQ(Get("PlayButton").child(0).Require<engine::Text>().color.ToRgba8(), p.onAccent);
        EXPECT_EQ(engine::SystemLook::Chrome(), p.chrome);
    };
    expectLook(LookShown::Light);
    Tap("LookButton");  // light
    expectLook(LookShown::Light);
    Tap("LookButton");  // dark
    expectLook(LookShown::Dark);
    Tap("LookButton");  // high contrast
    expectLook(LookShown::HighContrast);
    Tap("LookButton");  // system, which the platform now asks to be dark
    engine::SystemLook::SetPrefersDark(true);
    harness.Frames(1);
    expectLook(LookShown::Dark);
    engine::SystemLook::SetPrefersDark(false);
    harness.Frames(1);
    expectLook(LookShown::Light);
}

TEST_F(LookSettingsTest, PanelTextGrowsWithTheTextSizeAndKeepsInsideItsRectangle) {
    engine::Text& title = TextOf("SettingsTitle");
    engine::Text& tagline = TextOf("Tagline");
    const float base = title.fontSize;
    const float margin = title.fitMargin;
    for (const float scale : {1.25f, 1.5f, 1.0f}) {
        Tap("TextSizeButton");
        EXPECT_FLOAT_EQ(title.fontSize, base * scale);
        EXPECT_EQ(title.fitMargin > 0.0f, scale > 1.0f) << "a grown text is drawn smaller "
                                                           "rather than leave its rectangle";
        EXPECT_FLOAT_EQ(tagline.fontSize, 46.0f) << "text outside panels keeps its size";
    }
    EXPECT_EQ(title.fitMargin, margin);
}

// Every text colour a restyle carries over is one role: two roles of one colour in a look would
// swap into each other in the next.
TEST(LookPaletteTest, TextRolesDifferWithinEveryLook) {
    for (const LookShown look : {LookShown::Light, LookShown::Dark, LookShown::HighContrast}) {
        const Palette& p = Look::ColoursOf(look);
        std::set<std::vector<int>> seen;
        for (const auto role : look_style::kTextRoles) {
            const engine::Rgba8 c = p.*role;
            EXPECT_TRUE(seen.insert({c.r, c.g, c.b, c.a}).second) << Look::Name(look);
        }
    }
}

class ReducedMotionTest : public testing::GameSceneFixture {
  protected:
    // The frame in which the level was completed, once it was.
    int64_t completedIn = -1;

    void Observe(std::vector<engine::Vec2>& before, const std::vector<engine::Vec2>& now,
                 int& moving) {
        moving += now != before ? 1 : 0;
        before = now;
        if (completedIn < 0 && GameState::IsState(GameState::NextAwait)) {
            completedIn = engine::Clock::frameNumber();
        }
    }
    void TearDown() override {
        Look::Forget();
        GameSceneFixture::TearDown();
    }
    // Frames in which any tile moved, from the press until the mover is idle again, for a
    // shift of row 0 to the right.
    int FramesOfMovement() {
        const engine::Vec2 start = h().ScreenPointOf(TileAt(0, 0).object());
        // The tiles are looked up by cell, which the shift changes: follow the objects.
        std::vector<Piece*> row;
        for (int32_t x = 0; x < rules::kCols; ++x) {
            row.push_back(&TileAt(x, 0));
        }
        const auto positions = [&row] {
            std::vector<engine::Vec2> at;
            for (const Piece* p : row) {
                at.push_back(p->rect->offset());
            }
            return at;
        };
        h().Press(start);
        int moving = 0;
        std::vector<engine::Vec2> before = positions();
        for (int i = 1; i <= 4; ++i) {
            h().Move(start + engine::Vec2{15.0f * static_cast<float>(i), 0});
            Observe(before, positions(), moving);
        }
        h().Release();
        Observe(before, positions(), moving);
        for (int frame = 0; frame < 120 && mover().state() != Mover::MoveState::Idle; ++frame) {
            h().Frames(1);
            Observe(before, positions(), moving);
        }
        EXPECT_EQ(mover().state(), Mover::MoveState::Idle);
        return moving;
    }
};

TEST_F(ReducedMotionTest, AGlideTakesAtMostOneFrameOfMovementAndTheWinStillWaitsItsSecond) {
    SkipTutorial();
    ForceDeal({"CAT"}, testing::OneMoveCatRows());
    Launch();
    Look::Forget();
    ASSERT_GT(FramesOfMovement(), 5) << "at full motion the tiles glide";
    ASSERT_TRUE(GameState::IsState(GameState::NextAwait));

    // The next level, the same deal, reduced motion.
    Main& first = controller();
    ASSERT_TRUE(h().RunUntil([&first] { return PanelShown(first.levelCompleteAnimator); }, 120));
    SettlePanels();
    Look::SetReducedMotion(true);
    completedIn = -1;
    Tap("NextButton");
    h().Frames(30);
    ASSERT_TRUE(GameState::IsState(GameState::Active));
    EXPECT_LE(FramesOfMovement(), 1);
    ASSERT_TRUE(GameState::IsState(GameState::NextAwait));
    Main& main = controller();
    ASSERT_TRUE(h().RunUntil([&main] { return PanelShown(main.levelCompleteAnimator); }, 120));
    EXPECT_EQ(engine::Clock::frameNumber() - completedIn, 60) << "one second, as at full motion";

    // The panel's card fades in where it stands.
    const engine::Vec2 card = Object("LevelCompleteCard").transform().offset();
    h().Frames(30);
    EXPECT_EQ(Object("LevelCompleteCard").transform().offset(), card);
}

// The browser's colour scheme can change mid-level: the board takes the new look, and so do the
// tiles of every later set-up (they are copies of the scene's template).
TEST_F(ReducedMotionTest, ALookChangedInPlayReachesTheTilesAndTheirTemplate) {
    SkipTutorial();
    Launch();
    Look::Forget();
    engine::SystemLook::SetPrefersDark(true);
    h().Frames(1);
    EXPECT_EQ(TileAt(2, 3).object().Require<engine::Image>().sprite, theme::TileDefault());
    EXPECT_EQ(TileAt(2, 3).correctSprite, theme::TileCorrect());
    EXPECT_EQ(TileAt(2, 3).letterText->color.ToRgba8(), Look::Colours().letter);
    Tap("PauseButton");
    SettlePanels();
    Tap("RestartButton");
    h().Frames(2);
    EXPECT_EQ(TileAt(4, 5).object().Require<engine::Image>().sprite, theme::TileDefault());
    EXPECT_EQ(TileAt(4, 5).defaultSprite, theme::TileDefault());
    EXPECT_EQ(TileAt(4, 5).letterText->color.ToRgba8(), Look::Colours().letter);
    engine::SystemLook::SetPrefersDark(false);
}

TEST(ReducedMotionMenuTest, TheTitleTilesStandStill) {
    engine::Log::SetEchoToStderr(false);
    engine::HeadlessHarness harness;
    Look::Forget();
    AssembleWordloop(harness.engine());
    harness.Frames(60);
    engine::Transform& tile = automation::FindInScene(harness.engine(), "TitleTile1")->transform();
    ASSERT_NE(tile.angle(), 0.0f) << "at full motion the title swings";
    Look::SetReducedMotion(true);
    harness.Frames(1);
    for (int i = 0; i < 60; ++i) {
        harness.Frames(1);
        ASSERT_EQ(tile.angle(), 0.0f) << "frame " << i;
    }
    Look::SetReducedMotion(false);
    harness.Frames(30);
    EXPECT_NE(tile.angle(), 0.0f) << "and swings again once motion is allowed";
    Look::Forget();
}

}  // namespace
}  // namespace wordloop
