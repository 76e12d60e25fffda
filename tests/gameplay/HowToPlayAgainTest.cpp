#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/gameplay/PlayFixture.h"

namespace wordloop::testing {
namespace {

using rules::Direction;

class HowToPlayAgainTest : public PlayFixture {
  protected:
    static engine::SceneObject* Named(engine::SceneObject& in, const std::string& name) {
        if (in.name() == name) {
            return &in;
        }
        for (const auto& child : in.children()) {
            if (engine::SceneObject* found = Named(*child, name)) {
                return found;
            }
        }
        return nullptr;
    }
    // The "Got it" of the tutorial panel now in use: a first one confirmed moments ago may
    // still be on its way out, hidden.
    void TapGotIt() {
        engine::SceneObject* button = Named(controller().tutorialAnimator->object(), "GotItButton");
        ASSERT_NE(button, nullptr);
        h().Click(h().ScreenPointOf(*button));
    }
};

// The pause panel's "?" shows the tutorial again over the board; "Got it" returns to the pause
// panel, and Resume to play. The stored flag is never touched and the tiles wait meanwhile, also
// when the first tutorial has been confirmed in this very session (and removed, or still on its
// way out).
TEST_F(HowToPlayAgainTest, TheQuestionMarkShowsTheTutorialUntilGotIt) {
    struct Case {
        const char* name;
        bool firstLaunch;
        double waitAfterConfirming;  // seconds
    };
    const Case cases[] = {
        {"ConfirmedInAnEarlierSession", false, 0},
        {"ConfirmedJustNow", true, 0.5},
        {"ConfirmedAndRemoved", true, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.firstLaunch) {
            SkipTutorial();
        }
        ForceDeal({"CAT"}, OneMoveCatRows());
        Launch();
        if (c.firstLaunch) {
            Tap("GotItButton");
            h().Frames(static_cast<int>(c.waitAfterConfirming * 60));
        }
        const std::optional<int32_t> stored = StoredInt("tutorial_completed");

        Tap("PauseButton");
        SettlePanels();
        Tap("HowToPlayButton");
        SettlePanels();
        ASSERT_NE(controller().tutorialAnimator, nullptr);
        EXPECT_TRUE(PanelShown(controller().tutorialAnimator));
        EXPECT_FALSE(PanelShown(controller().pauseAnimator));
        EXPECT_TRUE(GameState::IsState(GameState::Active));
        Drag({0, 0, Direction::Right});
        EXPECT_EQ(BoardRows(), OneMoveCatRows());
        EXPECT_EQ(SlideSounds(), 0);

        TapGotIt();
        SettlePanels();
        EXPECT_FALSE(PanelShown(controller().tutorialAnimator));
        EXPECT_TRUE(PanelShown(controller().pauseAnimator));
        EXPECT_TRUE(GameState::IsState(GameState::Active));
        EXPECT_EQ(StoredInt("tutorial_completed"), stored);
        Tap("PauseCloseButton");
        SettlePanels();
        EXPECT_FALSE(PanelShown(controller().pauseAnimator));
        // Still there for the next time, however long play goes on.
        h().Frames(400);
        ASSERT_NE(engine::SceneObject::FindShown("TutorialContainer"), nullptr);

        Drag({0, 0, Direction::Right});
        EXPECT_TRUE(GameState::IsState(GameState::NextAwait));

        // And again, now from the level's end.
        Tap("PauseButton");
        SettlePanels();
        Tap("HowToPlayButton");
        SettlePanels();
        EXPECT_TRUE(PanelShown(controller().tutorialAnimator));
        TapGotIt();
        SettlePanels();
        EXPECT_TRUE(PanelShown(controller().pauseAnimator));
        EXPECT_TRUE(GameState::IsState(GameState::NextAwait));
        EXPECT_TRUE(PanelShown(controller().levelCompleteAnimator));
        harness.reset();
    }
}

}  // namespace
}  // namespace wordloop::testing
