/*
 * Checks the layout of the launched Game scene: hidden panels, the size and place of the board,
 * and whether controls are big enough and can be reached by a press. SetUp fills all six word
 * slots with eight-letter words, and the tests then compare canvas rectangles through Inside and
 * Overlap. Controls on a panel are measured while that panel is open and settled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/gameplay/GameSceneFixture.h"

namespace wordloop::testing {
namespace {

using Rect = engine::Engine::CanvasRect;

// Touching edges count as inside, so a rectangle is inside itself.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// The comparisons are strict, so neighbours sharing an edge do not overlap: with one spanning x 0
// to 160 and the next starting at 160, 160 < 160 fails.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

const Rect kCanvas{0, 0, engine::kCanvasWidth, engine::kCanvasHeight};

class GameSceneContentTest : public GameSceneFixture {
  protected:
    void SetUp() override {
        // Must come first: the base SetUp clears any forced deal, and Launch then needs the new
        // one in place for its first frame.
        GameSceneFixture::SetUp();
        SkipTutorial();
        ForceDeal({"ABSOLUTE", "BACKWARD", "CALENDAR", "DAUGHTER", "ELEPHANT", "FESTIVAL"},
                  ZRows());
        Launch();
    }
    static Rect RectOf(const std::string& name) { return engine::Engine::RectOf(Object(name)); }
};

TEST_F(GameSceneContentTest, ThePanelsAreHiddenWhenTheSceneLoads) {
    for (engine::Panel* panel : {controller().tutorialAnimator, controller().pauseAnimator,
                                    controller().levelCompleteAnimator}) {
        // The tutorial panel exists even when the tutorial is skipped; it is just not shown.
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(PanelShown(panel));
    }
    EXPECT_NE(controller().pieceSlide, nullptr);
    EXPECT_NE(controller().winSound, nullptr);
}

TEST_F(GameSceneContentTest, TheBoardIsSixByEightCellsOfOneHundredSixtyFullyOnScreen) {
    const Rect grid = engine::Engine::RectOf(board().object());
    // Six columns of 160 make 960, and eight rows of 160 make 1280.
    EXPECT_EQ(grid.w, 960.0f);
    EXPECT_EQ(grid.h, 1280.0f);
    EXPECT_TRUE(Inside(grid, kCanvas));
    // Tile (0, 0) covers the top-left cell, tile (5, 7) the bottom-right one.
    const Rect first = engine::Engine::RectOf(TileAt(0, 0).object());
    EXPECT_EQ(first.x, grid.x);
    EXPECT_EQ(first.y, grid.y);
    const Rect last = engine::Engine::RectOf(TileAt(5, 7).object());
    EXPECT_EQ(last.x + last.w, grid.x + grid.w);
    EXPECT_EQ(last.y + last.h, grid.y + grid.h);
    // Nothing above it covers it.
    for (const char* name : {"LevelValue", "PauseButton", "Word1Bg", "Word2Bg", "Word3Bg",
                             "Word4Bg", "Word5Bg", "Word6Bg"}) {
        EXPECT_FALSE(Overlap(RectOf(name), grid)) << name;
        // Canvas y grows downwards, so a smaller y is higher up; the screen points used by Drag
        // run the other way.
        EXPECT_LT(RectOf(name).y, grid.y) << name;
        EXPECT_TRUE(Inside(RectOf(name), kCanvas)) << name;
    }
    // The longest words fit their slots.
    EXPECT_EQ(Label(1).text, "ABSOLUTE");
}

TEST_F(GameSceneContentTest, EveryControlIsLargeEnoughAndOnScreenWhenItsPanelIsOpen) {
    struct Control {
        const char* name;
        engine::Panel* panel;  // open this first, if any
    };
    Main& main = controller();
    const Control controls[] = {
        {"PauseButton", nullptr},
        {"GotItButton", main.tutorialAnimator},
        {"PauseCloseButton", main.pauseAnimator},
        {"RestartButton", main.pauseAnimator},
        {"QuitButton", main.pauseAnimator},
        {"MusicSlider", main.pauseAnimator},
        {"SoundSlider", main.pauseAnimator},
        {"NextButton", main.levelCompleteAnimator},
    };
    for (const Control& c : controls) {
        if (c.panel != nullptr) {
            // Opened directly, without the game event that would normally show it, and left to
            // settle so that the rectangle is not measured in mid-slide.
            c.panel->Show();
            SettlePanels();
        }
        const Rect r = RectOf(c.name);
        EXPECT_GE(r.w, 120.0f) << c.name;
        EXPECT_GE(r.h, 56.0f) << c.name;
        // Sliders, told apart by their names, may be as low as 56; the buttons must be 120 both
        // ways and carry an image.
        if (std::string(c.name).find("Slider") == std::string::npos) {
            EXPECT_GE(r.h, 120.0f) << c.name;
            EXPECT_NE(Object(c.name).Find<engine::Button>(), nullptr) << c.name;
            EXPECT_NE(Object(c.name).Find<engine::Image>(), nullptr) << c.name;
        }
        EXPECT_TRUE(Inside(r, kCanvas)) << c.name;
        // A press at its centre reaches it (or, for the slider, its own rectangle).
        engine::SceneObject* hit = h().engine().HitTest(h().ScreenPointOf(Object(c.name)));
        ASSERT_NE(hit, nullptr) << c.name;
        bool reached = false;
        // The hit may be a child of the control, such as its caption, so the walk goes up through
        // the parents until the control turns up or the root is passed.
        for (engine::SceneObject* o = hit; o != nullptr; o = o->parent()) {
            reached = reached || o == &Object(c.name);
        }
        EXPECT_TRUE(reached) << c.name << " is covered by " << hit->name();
        if (c.panel != nullptr) {
            // Closed again before the next control, which an open panel could cover.
            c.panel->Hide();
            SettlePanels();
        }
    }
}

}  // namespace
}  // namespace wordloop::testing
