/*
 * Plays the Game scene headlessly, from launch through completion, pause and restart, and checks
 * how state, stored preferences, panels and board follow one another. Preferences and a forced
 * deal must be in place before Launch, which hands the store to the harness and runs the frame
 * that sets up the level. Completing a level raises and stores its number at once and moves the
 * state from Active to NextAwait; the new board and label wait for Next or a restart. A test that
 * launches repeatedly resets the harness and stores its preferences again, because Launch leaves
 * an empty store behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "content/GameState.h"
#include "tests/gameplay/GameSceneFixture.h"

namespace wordloop::testing {
namespace {

constexpr int32_t kMaxLevel = std::numeric_limits<int32_t>::max();

class GameFlowTest : public GameSceneFixture {
  protected:
    // Completes the forced one-move level by a drag; the frame of completion has just run.
    void CompleteLevel() {
        // Row 0 is ATZZZC; shifting it right wraps the C round to column 0 and gives CATZZZ.
        Drag(0, 0, Dir::Right);
        // A failed ASSERT returns from this helper only, so the calling test still runs on.
        ASSERT_TRUE(GameState::IsState(GameState::NextAwait));
    }
    int WinSounds() { return h().mixer().PlayCount("win"); }
    int SlideSounds() { return h().mixer().PlayCount("slide"); }
};

TEST_F(GameFlowTest, FirstLaunchShowsTheTutorialAndTilesWaitForGotIt) {
    ForceDeal({"CAT"}, OneMoveCatRows());
    GameState::SetState(GameState::Active);  // the set-up decides from the stored flag alone
    Launch();
    EXPECT_TRUE(GameState::IsState(GameState::Tutorial));
    EXPECT_TRUE(PanelShown(controller().tutorialAnimator));
    EXPECT_EQ(LevelLabel(), "1");
    EXPECT_EQ(controller().currentLevel, 1);

    // The level is already set up behind the panel, but a drag on the board moves nothing.
    SettlePanels();
    const Rows before = BoardRows();
    // Calling the tile's handler directly bypasses the hit test, so the idle mover shows that the
    // press itself is refused, not merely covered by the panel.
    TileAt(0, 0).OnPointer(engine::PointerAction::Press, {});
    EXPECT_EQ(mover().state(), Mover::MoveState::Idle);
    Drag(0, 0, Dir::Right);
    EXPECT_EQ(BoardRows(), before);
    EXPECT_EQ(SlideSounds(), 0);

    Tap("GotItButton");
    // Taken right after the tap, as the start of the five seconds measured below.
    const double confirmedAt = engine::Clock::gameSeconds();
    EXPECT_TRUE(GameState::IsState(GameState::Active));
    EXPECT_EQ(StoredInt("tutorial_completed"), 1);
    // The controller's own pointer is null by now, so the panel is looked up by name.
    EXPECT_FALSE(PanelShown(&PanelOf("TutorialPanel")));
    EXPECT_EQ(controller().tutorialAnimator, nullptr);  // it leaves with its container
    SettlePanels();
    // Column 1 holds the T of row 0, so this shift shows in the letters; a column of nothing but Z
    // would look the same afterwards.
    Drag(1, 3, Dir::Down);
    EXPECT_NE(BoardRows(), before);
    EXPECT_EQ(SlideSounds(), 1);

    // The container leaves five seconds after the confirmation.
    ASSERT_TRUE(
        h().RunUntil([&] { return engine::Clock::gameSeconds() >= confirmedAt + 4.9; }, 600));
    // At 4.9 seconds the container must still be there; 12 more frames of 1/60 s add 0.2 s and
    // carry the clock past 5.
    EXPECT_NE(engine::SceneObject::FindShown("TutorialContainer"), nullptr);
    h().Frames(12);
    EXPECT_EQ(engine::SceneObject::FindShown("TutorialContainer"), nullptr);
}

TEST_F(GameFlowTest, LaterLaunchesPlayAtOnce) {
    // The flag need not be exactly 1: a stored 2 skips the tutorial as well.
    for (const int32_t stored : {1, 2}) {
        StoreInt("tutorial_completed", stored);
        Launch();
        EXPECT_TRUE(GameState::IsState(GameState::Active)) << stored;
        EXPECT_FALSE(PanelShown(controller().tutorialAnimator)) << stored;
        // Without this the next Launch would build its harness while the old scene is still alive,
        // as the assignment destroys the old one last.
        harness.reset();
    }
}

// A stored level below 1 is read as level 1, so its first completion stores 2 instead of being
// refused for ever.
TEST_F(GameFlowTest, StoredLevelIsSetUpAndLevelsBelowOneReadAsTheFirst) {
    struct Case {
        int32_t stored;
        std::string label;
    };
    for (const Case& c : {Case{57, "57"}, Case{0, "1"}, Case{-4, "1"},
                          Case{std::numeric_limits<int32_t>::min(), "1"}}) {
        SkipTutorial();
        StoreInt("level", c.stored);
        Launch();
        // The expected level is max(stored, 1): 57 stays 57, while 0, -4 and the smallest int32
        // become 1.
        EXPECT_EQ(controller().currentLevel, std::max(c.stored, 1));
        EXPECT_EQ(LevelLabel(), c.label);
        const auto& words = controller().currentLevelParams->words;
        // No deal is forced here, so the words come from the game's own set-up: level 1 has one
        // word of three letters.
        if (c.stored < 1) {
            ASSERT_EQ(words.size(), 1u);
            EXPECT_EQ(words[0].size(), 3u);
        }
        EXPECT_EQ(GameState::GetLevelParams(), controller().currentLevelParams);
        harness.reset();
    }
}

TEST_F(GameFlowTest, CompletionStoresTheLevelAndShowsThePanelOneSecondLater) {
    SkipTutorial();
    ForceDeal({"CAT"}, OneMoveCatRows());
    Launch();
    CompleteLevel();
    // CompleteLevel returns on the completing frame, so this number is the zero point for the
    // one-second delay.
    const int64_t completedIn = engine::Clock::frameNumber();
    Main& main = controller();
    EXPECT_EQ(WinSounds(), 1);
    // The level number has already moved on although the solved board is still showing.
    EXPECT_EQ(main.currentLevel, 2);
    EXPECT_EQ(StoredInt("level"), 2);
    EXPECT_FALSE(PanelShown(main.levelCompleteAnimator));
    EXPECT_EQ(Label(1).color.ToRgba8(), Main::kWordGreen);

    // Presses on tiles start nothing while the panel is still on its way.
    const Rows solved = BoardRows();
    Drag(3, 5, Dir::Up);
    EXPECT_EQ(BoardRows(), solved);
    // Column 3 is all Z, so a shift there would leave the letters equal; the slide count staying
    // at 1 is what shows that nothing moved.
    EXPECT_EQ(SlideSounds(), 1);

    ASSERT_TRUE(h().RunUntil([&main] { return PanelShown(main.levelCompleteAnimator); }, 120));
    // Frames spent in the refused drag count too, since both numbers come from the same running
    // clock.
    EXPECT_EQ(engine::Clock::frameNumber() - completedIn, 60);  // one second of 1/60 s frames
    SettlePanels();
    Drag(3, 5, Dir::Up);
    EXPECT_EQ(BoardRows(), solved);
    EXPECT_EQ(WinSounds(), 1);
    EXPECT_TRUE(GameState::IsState(GameState::NextAwait));

    Tap("NextButton");
    EXPECT_TRUE(GameState::IsState(GameState::Active));
    EXPECT_FALSE(PanelShown(main.levelCompleteAnimator));
    EXPECT_EQ(LevelLabel(), "2");
    EXPECT_EQ(main.currentLevel, 2);
    EXPECT_EQ(StoredInt("interst_counter"), 1);
    // A forced deal applies to every set-up, so level 2 gets the same one-move board, unsolved
    // again.
    EXPECT_EQ(BoardRows(), OneMoveCatRows());
    EXPECT_EQ(Label(1).color.ToRgba8(), Main::kWordGrey);
}

TEST_F(GameFlowTest, RestartInNextAwaitSetsUpTheAdvancedLevelAndKeepsWaitingForNext) {
    SkipTutorial();
    ForceDeal({"CAT"}, OneMoveCatRows());
    Launch();
    CompleteLevel();
    Tap("PauseButton");
    SettlePanels();
    Tap("RestartButton");
    // Restart replaces the board but does not turn NextAwait back into Active, unlike a restart
    // during play.
    EXPECT_TRUE(GameState::IsState(GameState::NextAwait));
    EXPECT_EQ(LevelLabel(), "2");
    EXPECT_EQ(BoardRows(), OneMoveCatRows());
    EXPECT_FALSE(PanelShown(controller().pauseAnimator));
    // Still no play: only Next resumes it, after the panel has come up as before.
    Drag(0, 0, Dir::Right);
    // This was the winning move, so an accepted drag would have turned row 0 into CATZZZ.
    EXPECT_EQ(BoardRows(), OneMoveCatRows());
    ASSERT_TRUE(h().RunUntil([] { return PanelShown(controller().levelCompleteAnimator); }, 60));
    SettlePanels();
    Tap("NextButton");
    EXPECT_TRUE(GameState::IsState(GameState::Active));
    EXPECT_EQ(controller().currentLevel, 2);
    // Launch, completion and Next alone leave the counter at 1; the restart in between accounts
    // for the second step.
    EXPECT_EQ(StoredInt("interst_counter"), 2);
}

TEST_F(GameFlowTest, RestartDealsNewWordsForTheSameLevelAndKeepsTheOldOnesUsed) {
    SkipTutorial();
    StoreInt("level", 21);  // two four-letter words
    Launch();
    const std::vector<std::string> first = controller().currentLevelParams->words;
    Tap("PauseButton");
    SettlePanels();
    EXPECT_TRUE(PanelShown(controller().pauseAnimator));
    EXPECT_TRUE(GameState::IsState(GameState::Active));
    Tap("RestartButton");
    const std::vector<std::string> second = controller().currentLevelParams->words;
    EXPECT_EQ(controller().currentLevel, 21);
    EXPECT_EQ(LevelLabel(), "21");
    EXPECT_FALSE(PanelShown(controller().pauseAnimator));
    EXPECT_TRUE(GameState::IsState(GameState::Active));
    ASSERT_EQ(second.size(), 2u);
    // Words dropped by a restart stay in UsedWords, so the new deal cannot repeat them. A count of
    // 1 also shows that the restart did not enter them a second time.
    for (const auto& w : first) {
        EXPECT_EQ(std::count(second.begin(), second.end(), w), 0) << w;
        EXPECT_EQ(std::count(GameState::UsedWords.begin(), GameState::UsedWords.end(), w), 1) << w;
    }
    EXPECT_EQ(Label(1).text, second[0]);
    EXPECT_EQ(Label(2).text, second[1]);
}

TEST_F(GameFlowTest, RestartDuringAGlideLeavesTheMoverIdleOnTheNewBoard) {
    SkipTutorial();
    ForceDeal({"CAT"}, OneMoveCatRows());
    Launch();
    const engine::Vec2 start = h().ScreenPointOf(TileAt(0, 0).object());
    h().Press(start);
    h().Move(start + engine::Vec2{60, 0});
    ASSERT_EQ(mover().state(), Mover::MoveState::Gliding);
    // Called directly because the pointer is still held down in mid-drag; a Tap would need that
    // same pointer.
    controller().OnRestartButtonClick();
    // The release arrives after the board was set up anew and must not start or finish a move on
    // it.
    h().Release(start + engine::Vec2{60, 0});
    EXPECT_EQ(mover().state(), Mover::MoveState::Idle);
    // Gives a leftover glide time to land, which would show as changed letters.
    h().Frames(30);
    EXPECT_EQ(BoardRows(), OneMoveCatRows());
    EXPECT_TRUE(GameState::IsState(GameState::Active));
    // A full move to completion proves that the mover works with the new board's tiles.
    CompleteLevel();
}

TEST_F(GameFlowTest, PauseAndCloseLeaveTheStateAlone) {
    SkipTutorial();
    Launch();
    Tap("PauseButton");
    SettlePanels();
    EXPECT_TRUE(PanelShown(controller().pauseAnimator));
    EXPECT_TRUE(GameState::IsState(GameState::Active));
    // The open panel covers the board.
    const Rows before = BoardRows();
    Drag(2, 7, Dir::Left);
    EXPECT_EQ(BoardRows(), before);
    Tap("PauseCloseButton");
    EXPECT_FALSE(PanelShown(controller().pauseAnimator));
    EXPECT_TRUE(GameState::IsState(GameState::Active));
    SettlePanels();
    // The same drag now moves the row. The state was Active both times, so it was the open panel
    // that blocked it.
    Drag(2, 7, Dir::Left);
    EXPECT_NE(BoardRows(), before);
}

TEST_F(GameFlowTest, QuitAsksTheApplicationToQuit) {
    SkipTutorial();
    Launch();
    Tap("PauseButton");
    SettlePanels();
    EXPECT_TRUE(h().running());
    Tap("QuitButton");
    EXPECT_FALSE(h().running());
}

TEST_F(GameFlowTest, StartPlacesTheSlidersAndTheSoundVolume) {
    SkipTutorial();
    StoreFloat("music_value", 0.25f);
    StoreFloat("sound_value", 0.4f);
    Launch(/*withMusic=*/true);
    EXPECT_EQ(Object("MusicSlider").Require<engine::Slider>().value(), 0.25f);
    EXPECT_EQ(Object("SoundSlider").Require<engine::Slider>().value(), 0.4f);
    EXPECT_EQ(Object("_Main").Require<engine::SoundPlayer>().volume(), 0.4f);
    EXPECT_EQ(Object("_SoundTheme").Require<engine::SoundPlayer>().volume(), 0.25f);
    // Placing the sliders at start must leave the stored values as they were.
    EXPECT_EQ(StoredFloat("music_value"), 0.25f);
    EXPECT_EQ(StoredFloat("sound_value"), 0.4f);
}

TEST_F(GameFlowTest, StoredVolumesOutsideTheSliderRangeSurviveTheStart) {
    SkipTutorial();
    StoreFloat("music_value", 1.5f);
    StoreFloat("sound_value", -2.0f);
    Launch();
    // The slider shows at most 1.0, yet 1.5 stays stored: if placing it ran the storing handler,
    // the limited value would overwrite the preference.
    EXPECT_EQ(StoredFloat("music_value"), 1.5f);
    EXPECT_EQ(StoredFloat("sound_value"), -2.0f);
    EXPECT_EQ(Object("MusicSlider").Require<engine::Slider>().value(), 1.0f);
}

TEST_F(GameFlowTest, SliderHandlersStoreAndApplyTheVolumes) {
    // The music player exists only if something created it before play, so the handler has to
    // store the value with or without a player to apply it to.
    for (const bool withMusic : {true, false}) {
        SCOPED_TRACE(withMusic ? "with the music object" : "without it");
        SkipTutorial();
        Launch(withMusic);
        auto& music = Object("MusicSlider").Require<engine::Slider>();
        auto& sound = Object("SoundSlider").Require<engine::Slider>();
        music.SetValue(0.3f);
        sound.SetValue(0.9f);
        EXPECT_EQ(StoredFloat("music_value"), 0.3f);
        EXPECT_EQ(StoredFloat("sound_value"), 0.9f);
        EXPECT_EQ(Object("_Main").Require<engine::SoundPlayer>().volume(), 0.9f);
        if (withMusic) {
            EXPECT_EQ(Object("_SoundTheme").Require<engine::SoundPlayer>().volume(), 0.3f);
        } else {
            EXPECT_EQ(engine::SceneObject::FindShown("_SoundTheme"), nullptr);
        }
        harness.reset();
    }
}

TEST_F(GameFlowTest, CompletingTheLargestLevelKeepsIt) {
    SkipTutorial();
    StoreInt("level", kMaxLevel);
    ForceDeal({"CAT"}, OneMoveCatRows());
    Launch();
    // Discards the lines logged by the launch, so the check below sees just those of the
    // completion.
    NewLog();
    CompleteLevel();
    // Adding 1 to the largest int32 would overflow, so the level has to stay where it is and still
    // be stored.
    EXPECT_EQ(controller().currentLevel, kMaxLevel);
    EXPECT_EQ(StoredInt("level"), kMaxLevel);
    for (const auto& line : NewLog()) {
        EXPECT_EQ(line.find("INCORRECT PLAYER LEVEL"), std::string::npos) << line;
    }
    // 60 frames for the panel's one-second delay plus 20 for it to slide in, so that Next can be
    // tapped.
    h().Frames(80);
    Tap("NextButton");
    EXPECT_EQ(LevelLabel(), std::to_string(kMaxLevel));
}

TEST_F(GameFlowTest, TheControllerLeavesTheMoverEventsWithItsScene) {
    // The events are static and outlive a scene, so the counts are compared with a baseline
    // instead of with zero.
    const std::size_t initBefore = Mover::initMoveEvent.subscriberCount();
    const std::size_t finishBefore = Mover::finishMoveEvent.subscriberCount();
    SkipTutorial();
    Launch();
    EXPECT_EQ(Mover::initMoveEvent.subscriberCount(), initBefore + 1);
    EXPECT_EQ(Mover::finishMoveEvent.subscriberCount(), finishBefore + 1);
    // Destroying the scene must remove both subscriptions; one left behind would call into a
    // destroyed controller at the next move.
    harness.reset();
    EXPECT_EQ(Mover::initMoveEvent.subscriberCount(), initBefore);
    EXPECT_EQ(Mover::finishMoveEvent.subscriberCount(), finishBefore);
}

}  // namespace
}  // namespace wordloop::testing
