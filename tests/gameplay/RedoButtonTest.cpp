#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/gameplay/PlayFixture.h"

namespace wordloop::testing {
namespace {

using rules::Direction;
using Rect = engine::Engine::CanvasRect;

// 44 CSS px on a phone 390 px wide, where the canvas is drawn at 390 / 1080.
constexpr float kThumb = 44.0f * 1080.0f / 390.0f;

class RedoButtonTest : public PlayFixture {
  protected:
    void Start() {
        SkipTutorial();
        ForceDeal({"CAT", "DOG"}, CatDogRows());
        Launch();
    }
    static engine::Button& RedoButton() { return Object("RedoButton").Require<engine::Button>(); }
    static float RedoAlpha() { return Object("RedoButton").Require<engine::Fade>().alpha; }
    static Rect RectOf(const std::string& name) { return engine::Engine::RectOf(Object(name)); }
    void TapAndSettle(const std::string& name) {
        Tap(name);
        RunUntilIdle();
        h().Frames(1);  // the buttons follow in the frame after
    }
};

// The button redoes exactly what Ctrl+Y redoes: the same board, marks, labels, count and
// history, with one slide sound; then it is dimmed, there being nothing left to redo.
TEST_F(RedoButtonTest, TheButtonRedoesWhatTheKeyRedoes) {
    PlaySnapshot byKey;
    for (const bool button : {false, true}) {
        SCOPED_TRACE(button ? "button" : "key");
        Start();
        Drag({0, 0, Direction::Right});
        Drag({4, 5, Direction::Up});
        TapAndSettle("UndoButton");
        TapAndSettle("UndoButton");
        EXPECT_TRUE(RedoButton().enabled);
        EXPECT_EQ(RedoAlpha(), 1.0f);
        const int slides = SlideSounds();
        if (button) {
            TapAndSettle("RedoButton");
        } else {
            KeyAndSettle("Ctrl+Y");
        }
        EXPECT_EQ(SlideSounds(), slides + 1);
        EXPECT_EQ(controller().redoDepth(), 1u);
        EXPECT_EQ(controller().wordTexts[0]->color.ToRgba8(), Main::kWordGreen);
        if (button) {
            EXPECT_EQ(Snapshot(), byKey);
            TapAndSettle("RedoButton");
            EXPECT_EQ(controller().moveCount(), 2);
            EXPECT_FALSE(RedoButton().enabled);
            EXPECT_LT(RedoAlpha(), 0.5f);
        } else {
            byKey = Snapshot();
        }
        harness.reset();
    }
}

// Wherever redo is refused the button is dimmed and a tap on it changes nothing.
TEST_F(RedoButtonTest, TheButtonIsDimmedAndDoesNothingWhereRedoIsRefused) {
    struct Case {
        const char* name;
        std::function<void()> situation;  // after one shift and its undo
    };
    const Case cases[] = {
        {"ANewShiftForgotIt",
         [this] {
             Drag({3, 6, Direction::Down});
         }},
        {"PausePanel",
         [this] {
             Tap("PauseButton");
             SettlePanels();
         }},
        {"AnotherCard", CoverTheBoardWithACard},
        {"Tutorial", [] { GameState::SetState(GameState::Tutorial); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        EXPECT_FALSE(RedoButton().enabled);  // nothing undone yet
        Drag({3, 6, Direction::Up});
        TapAndSettle("UndoButton");
        ASSERT_TRUE(RedoButton().enabled);
        c.situation();
        h().Frames(1);
        EXPECT_FALSE(controller().CanRedo());
        EXPECT_FALSE(RedoButton().enabled);
        EXPECT_LT(RedoAlpha(), 0.5f);
        const Rows board = BoardRows();
        const int slides = SlideSounds();
        h().Click(h().ScreenPointOf(Object("RedoButton")));
        RunUntilIdle();
        EXPECT_EQ(BoardRows(), board);
        EXPECT_EQ(SlideSounds(), slides);
        harness.reset();
    }
}

// Four round buttons and the two figures share the top bar: each button a thumb's size on a
// phone, none over another or off the canvas, redo right of undo.
TEST_F(RedoButtonTest, TheTopBarFitsFourButtonsAThumbWideBesideTheFigures) {
    Start();
    const char* const buttons[] = {"HintButton", "UndoButton", "RedoButton", "PauseButton"};
    const char* const figures[] = {"LevelValue", "LevelCaption", "MovesValue", "MovesCaption",
                                   "ParValue"};
    const auto overlap = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        const Rect r = RectOf(buttons[i]);
        EXPECT_GE(r.w, kThumb) << buttons[i];
        EXPECT_GE(r.h, kThumb) << buttons[i];
        EXPECT_GE(r.x, 0.0f) << buttons[i];
        EXPECT_LE(r.x + r.w, engine::kCanvasWidth) << buttons[i];
        if (i > 0) {
            EXPECT_LT(RectOf(buttons[i - 1]).x + RectOf(buttons[i - 1]).w, r.x) << buttons[i];
        }
        for (const char* figure : figures) {
            EXPECT_FALSE(overlap(r, RectOf(figure))) << buttons[i] << " over " << figure;
        }
    }
    EXPECT_FALSE(overlap(RectOf("LevelValue"), RectOf("MovesValue")));
}

}  // namespace
}  // namespace wordloop::testing
