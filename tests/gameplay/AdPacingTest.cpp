/*
 * Drives the game scene against a recording ad service and checks when an interstitial is
 * requested. Next and Restart share one stored counter; at four an ad is requested and the counter
 * returns to 0, whether or not an ad could be shown. Tests that need a stored counter write it
 * before Launch, because the scene already acts on it at start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/gameplay/GameSceneFixture.h"

namespace wordloop::testing {
namespace {

// Compared with the logged text, so a change of wording in the game must be made here too.
const std::string kNotReady = "Interstitial ad not ready at the moment! Please try again later!";

class AdPacingTest : public GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        SkipTutorial();
    }
};

TEST_F(AdPacingTest, TheServiceIsInitialisedOnceWithTheGameIdentifierForLiveAds) {
    Launch();
    ASSERT_EQ(ads->initializeCalls().size(), 1u);
    EXPECT_EQ(ads->initializeCalls()[0].gameId, WORDLOOP_AD_GAME_ID);
    EXPECT_EQ(ads->initializeCalls()[0].gameId.size(), 7u);
    EXPECT_FALSE(ads->initializeCalls()[0].testMode);
    EXPECT_EQ(ads->showCalls(), 0);
    EXPECT_TRUE(ads->readyQueries().empty());
}

TEST_F(AdPacingTest, EveryFourthPressOfNextOrRestartRequestsAnAd) {
    Launch();
    struct Press {
        bool next;
        int counterAfter;
        int showsAfter;
    };
    // Both buttons are mixed to show that they advance the same counter: presses 1 to 3 leave 1,
    // 2, 3, and the fourth leaves 0 with one show. The second round repeats this in another mix
    // and ends at two shows.
    const Press presses[] = {{true, 1, 0},  {false, 2, 0}, {true, 3, 0},  {false, 0, 1},
                             {false, 1, 1}, {false, 2, 1}, {false, 3, 1}, {true, 0, 2}};
    for (std::size_t i = 0; i < std::size(presses); ++i) {
        if (presses[i].next) {
            controller().OnNextButtonClick();
        } else {
            controller().OnRestartButtonClick();
        }
        EXPECT_EQ(StoredInt("interst_counter"), presses[i].counterAfter) << "press " << i + 1;
        EXPECT_EQ(ads->showCalls(), presses[i].showsAfter) << "press " << i + 1;
    }
    for (const auto& placement : ads->readyQueries()) {
        EXPECT_EQ(placement, "InterstitialBetweenLevels");
    }
}

TEST_F(AdPacingTest, ACounterOfThreeAndRestartRequestsAnAd) {
    StoreInt("interst_counter", 3);
    Launch();
    EXPECT_EQ(ads->showCalls(), 0);
    Tap("PauseButton");
    // The pause panel has to come to rest before its Restart button is tapped.
    SettlePanels();
    Tap("RestartButton");
    EXPECT_EQ(ads->showCalls(), 1);
    EXPECT_EQ(StoredInt("interst_counter"), 0);
}

TEST_F(AdPacingTest, NotReadyAtTheThresholdLogsOnceShowsNothingAndStillResets) {
    StoreInt("interst_counter", 3);
    Launch();
    ads->SetReady(false);
    // The result is dropped so that only lines logged from here on are counted below.
    NewLog();
    controller().OnRestartButtonClick();
    EXPECT_EQ(CountLines(NewLog(), kNotReady), 1);
    EXPECT_EQ(ads->showCalls(), 0);
    EXPECT_EQ(ads->readyQueries(), std::vector<std::string>{"InterstitialBetweenLevels"});
    EXPECT_EQ(StoredInt("interst_counter"), 0);
}

TEST_F(AdPacingTest, AStoredCounterAtOrAboveTheThresholdRequestsAtSceneStart) {
    // 4 is the threshold itself and 9 lies well past it, so a test for equality in the game would
    // fail the second round.
    for (const int32_t stored : {4, 9}) {
        SkipTutorial();
        StoreInt("interst_counter", stored);
        Launch();
        EXPECT_EQ(ads->showCalls(), 1) << stored;
        EXPECT_EQ(StoredInt("interst_counter"), 0) << stored;
        // Ends this scene before the next round stores its counter and launches again.
        harness.reset();
    }
}

TEST_F(AdPacingTest, WithoutAnAdServiceTheThresholdOnlyLogsAndResets) {
    StoreInt("interst_counter", 4);
    // Called before Launch, since the expected line is logged while the scene starts.
    NewLog();
    Launch(/*withMusic=*/false, /*withAds=*/false);
    EXPECT_EQ(CountLines(NewLog(), kNotReady), 1);
    EXPECT_EQ(StoredInt("interst_counter"), 0);
}

}  // namespace
}  // namespace wordloop::testing
