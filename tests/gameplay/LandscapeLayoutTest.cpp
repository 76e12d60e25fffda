#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/LandscapeLayout.h"
#include "platform/engine/Canvas.h"
#include "tests/gameplay/PlayFixture.h"

namespace wordloop::testing {
namespace {

using rules::Direction;
using Rect = engine::Engine::CanvasRect;

constexpr engine::Vec2 kPhoneUpright{390, 844};
constexpr engine::Vec2 kPhoneSideways{844, 390};

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Inside(const Rect& r, engine::Vec2 canvas) {
    return r.x >= 0 && r.y >= 0 && r.x + r.w <= canvas.x && r.y + r.h <= canvas.y;
}

class LandscapeLayoutTest : public PlayFixture {
  protected:
    void Start() {
        SkipTutorial();
        ForceDeal({"ABSOLUTE", "BACKWARD", "CALENDAR", "CAT", "ELEPHANT", "FESTIVAL"},
                  CatDogRows());
        Launch();
    }
    void Turn(engine::Vec2 screen) {
        h().frontEnd().SetScreenSize(screen);
        h().Frames(1);
    }
    static Rect RectOf(const std::string& name) { return engine::Engine::RectOf(Object(name)); }
    float Scale() { return h().engine().canvasFit().scale; }
    // Everything the layout moves, and a sample of what lies in it.
    static std::map<std::string, Rect> Rects() {
        std::map<std::string, Rect> rects;
        for (const char* name : {"Board", "BoardFrame", "TopBar", "WordSlots", "Word1Bg", "Word6Bg",
                                 "PauseButton", "HintButton", "RedoButton", "LevelValue",
                                 "MovesValue", "ParValue", "Piece [0, 0]", "Piece [5, 7]"}) {
            rects[name] = RectOf(name);
        }
        return rects;
    }
};

// A phone turned sideways: the board on the left with tiles of at least 44 CSS px, the bar and
// the words beside it on the right, none over another, all on the canvas, the words larger.
TEST_F(LandscapeLayoutTest, SidewaysTheBoardStandsBesideTheBarAndTheWords) {
    Start();
    Turn(kPhoneSideways);
    ASSERT_TRUE(engine::CanvasIsLandscape());
    EXPECT_TRUE(Object("_LandscapeLayout").Require<LandscapeLayout>().landscape());
    const engine::Vec2 canvas = engine::kLandscapeCanvas;
    const Rect board = RectOf("Board");
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 6; ++x) {
            const Rect tile = engine::Engine::RectOf(TileAt(x, y).object());
            EXPECT_GE(tile.w * Scale(), 44.0f);
            EXPECT_GE(tile.h * Scale(), 44.0f);
            EXPECT_TRUE(Inside(tile, canvas)) << x << ", " << y;
        }
    }
    EXPECT_TRUE(Inside(RectOf("BoardFrame"), canvas));
    for (const char* name :
         {"TopBar", "WordSlots", "Word1Bg", "Word3Bg", "Word4Bg", "Word6Bg", "PauseButton",
          "RedoButton", "UndoButton", "HintButton", "LevelValue", "MovesValue"}) {
        const Rect r = RectOf(name);
        EXPECT_TRUE(Inside(r, canvas)) << name;
        EXPECT_GT(r.x, board.x + board.w) << name;  // right of the board
        EXPECT_FALSE(Overlap(r, RectOf("BoardFrame"))) << name;
    }
    EXPECT_LT(RectOf("TopBar").y + RectOf("TopBar").h, RectOf("Word1Bg").y);
    // The slots are drawn larger than upright, and the longest words still fit theirs.
    const float slotWidth = RectOf("Word1Bg").w;
    EXPECT_GT(slotWidth, 326.0f);
    EXPECT_GE(Label(1).fontSize * slotWidth / 326.0f * Scale(), 15.0f);
}

// Turned sideways and back: upright, everything stands exactly where it did before.
TEST_F(LandscapeLayoutTest, TurnedBackUprightEverythingStandsWhereItWas) {
    Start();
    Turn(kPhoneUpright);
    const auto upright = Rects();
    Turn(kPhoneSideways);
    const auto sideways = Rects();
    EXPECT_NE(sideways.at("Board").x, upright.at("Board").x);
    Turn(kPhoneUpright);
    EXPECT_FALSE(engine::CanvasIsLandscape());
    for (const auto& [name, r] : Rects()) {
        const Rect& was = upright.at(name);
        EXPECT_EQ(r.x, was.x) << name;
        EXPECT_EQ(r.y, was.y) << name;
        EXPECT_EQ(r.w, was.w) << name;
        EXPECT_EQ(r.h, was.h) << name;
    }
}

// Sideways the board plays as upright: a drag on a tile shifts its row, the word is found and
// the buttons take their taps.
TEST_F(LandscapeLayoutTest, SidewaysTheBoardAndTheButtonsPlay) {
    Start();
    Turn(kPhoneSideways);
    Drag({0, 0, Direction::Right});
    EXPECT_EQ(BoardRows()[0], "CATZZZ");
    EXPECT_EQ(controller().wordTexts[3]->color.ToRgba8(), Main::kWordGreen);
    Tap("UndoButton");
    RunUntilIdle();
    EXPECT_EQ(BoardRows()[0], "ATZZZC");
    h().Frames(1);
    Tap("RedoButton");
    RunUntilIdle();
    EXPECT_EQ(BoardRows()[0], "CATZZZ");
    Tap("PauseButton");
    SettlePanels();
    EXPECT_TRUE(PanelShown(controller().pauseAnimator));
    EXPECT_TRUE(Inside(RectOf("PauseCard"), engine::kLandscapeCanvas));
}

}  // namespace
}  // namespace wordloop::testing
