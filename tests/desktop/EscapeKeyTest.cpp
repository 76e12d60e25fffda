/*
 * Checks what an Escape press does in the menu and in the game, depending on which panel is
 * showing. Most tests go through Escape(), which calls PressEscape directly and is expected to
 * return true when a panel opens or closes and false when nothing changes. One test sends key
 * events through the harness instead.
 */
#include "app/EscapeKey.h"

#include "SceneFixture.h"

namespace wordloop::desktop_test {
namespace {

class EscapeKeyTest : public SceneFixture {
  protected:
    bool Escape() {
        const bool pressed = PressEscape(harness.engine());
        // Gives a panel time to finish moving before a test asks Shown; the result was taken
        // before these frames, so it tells of the press alone.
        harness.Frames(30);
        return pressed;
    }
};

TEST_F(EscapeKeyTest, ClosesTheMenuSettingsAndOtherwiseDoesNothingThere) {
    EXPECT_FALSE(Escape());
    Tap("SettingsButton");
    ASSERT_TRUE(Shown("SettingsContainer"));
    EXPECT_TRUE(Escape());
    EXPECT_FALSE(Shown("SettingsContainer"));
    EXPECT_EQ(harness.engine().sceneName(), "Menu");
}

TEST_F(EscapeKeyTest, LeavesTheTutorialToItsOwnButton) {
    EnterGame();
    ASSERT_TRUE(Shown("TutorialPanel"));
    EXPECT_FALSE(Escape());
    EXPECT_TRUE(Shown("TutorialPanel"));
    EXPECT_FALSE(Shown("PausePanel"));
}

TEST_F(EscapeKeyTest, OpensAndClosesThePausePanelInTheGame) {
    EnterGame();
    Tap("GotItButton");
    EXPECT_TRUE(Escape());
    EXPECT_TRUE(Shown("PausePanel"));
    EXPECT_TRUE(Escape());
    EXPECT_FALSE(Shown("PausePanel"));
}

// The way every front end delivers it: one press through the engine's key queue acts once.
TEST_F(EscapeKeyTest, AQueuedPressActsOnceInEitherScene) {
    Tap("SettingsButton");
    harness.InjectKey({engine::Key::Escape, false, false});
    harness.Frames(30);
    EXPECT_FALSE(Shown("SettingsContainer"));
    EnterGame();
    Tap("GotItButton");
    // Handled twice, this press would open the pause panel and close it again, so a shown panel
    // proves it acted once.
    harness.InjectKey({engine::Key::Escape, false, false});
    harness.Frames(30);
    EXPECT_TRUE(Shown("PausePanel"));
    harness.InjectKey({engine::Key::Escape, false, false});
    harness.Frames(30);
    EXPECT_FALSE(Shown("PausePanel"));
}

TEST_F(EscapeKeyTest, LeavesTheLevelCompletePanelToItsNextButton) {
    EnterGame();
    Tap("GotItButton");
    // Brings the panel up through its animator flag, so no level has to be played to the end.
    Get("LevelCompletePanel").Require<engine::Animator>().SetBool("isHidden", false);
    harness.Frames(30);
    EXPECT_FALSE(Escape());
    EXPECT_TRUE(Shown("LevelCompletePanel"));
    EXPECT_FALSE(Shown("PausePanel"));
}

}  // namespace
}  // namespace wordloop::desktop_test
