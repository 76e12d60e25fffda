/*
 * Plays the whole game scene against a scripted review service to check when review information is
 * requested, kept and launched. Setting up level 13 sends the request, a successful answer is kept
 * by the controller, and the Next press that follows completing that level launches with it. The
 * service answers only when a test calls CompleteRequest or CompleteLaunch, so a test decides
 * whether an answer comes before or after Next. The stored level and the forced board have to be
 * in place before the scene is launched.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/GameState.h"
#include "gameplay/testing/MainTesting.h"
#include "tests/gameplay/GameSceneFixture.h"

namespace wordloop::testing {
namespace {

constexpr int kFailed = 7;  // any error code of the service

class ReviewPromptTest : public GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        SkipTutorial();
        // The single word CAT is one drag from complete, so one move finishes the level whatever
        // its stored number.
        ForceDeal({"CAT"}, OneMoveCatRows());
    }
    void LaunchAtLevel(int32_t level) {
        StoreInt("level", level);
        Launch();
    }
    // Completes the level on the board and presses Next once the panel is up.
    void CompleteAndNext() {
        Drag(0, 0, Dir::Right);
        ASSERT_TRUE(GameState::IsState(GameState::NextAwait));
        // A failed ASSERT returns from this helper alone; the calling test carries on with its own
        // checks.
        ASSERT_TRUE(
            h().RunUntil([] { return PanelShown(controller().levelCompleteAnimator); }, 120));
        SettlePanels();
        Tap("NextButton");
    }
    // The routine waiting for an operation resumes on a later frame.
    void CompleteRequest(int error) {
        review->CompleteRequest(error);
        h().Frames(1);
    }
    const ReviewInfoRef& Prepared() { return MainTesting::ReviewInfo(controller()); }
    // Needs information that is there: a null one must be ruled out first, as it is dereferenced
    // unchecked. The cast to a reference throws std::bad_cast for an object of another type.
    static int SerialOf(const ReviewInfoRef& info) {
        return dynamic_cast<const ScriptedReviewInfo&>(*info).serial;
    }
};

TEST_F(ReviewPromptTest, InsideTheEditorTheServiceIsNeverCalled) {
    // Set ahead of the launch, because the review client is created, or left out, while the scene
    // starts.
    engine::App::SetInsideAuthoringEditorForTests(true);
    LaunchAtLevel(13);
    EXPECT_FALSE(MainTesting::HasReviewClient(controller()));
    CompleteAndNext();
    EXPECT_EQ(controller().currentLevel, 14);
    EXPECT_EQ(review->clientsCreated(), 0);
    EXPECT_EQ(review->requests(), 0);
    EXPECT_TRUE(review->launches().empty());
}

TEST_F(ReviewPromptTest, StoredLevelThirteenRequestsAtSceneStartAndNextLaunchesWithIt) {
    LaunchAtLevel(13);
    EXPECT_EQ(review->clientsCreated(), 1);
    EXPECT_EQ(review->requests(), 1);
    CompleteRequest(kReviewNoError);
    ASSERT_NE(Prepared(), nullptr);
    // Completing 13 already raises the number to 14, so Next launches at 14 with what was
    // requested at 13.
    CompleteAndNext();
    ASSERT_EQ(review->launches().size(), 1u);
    EXPECT_EQ(review->launches()[0], Prepared());
    // Level 14 is set up without a new request.
    EXPECT_EQ(review->requests(), 1);
}

TEST_F(ReviewPromptTest, OtherLevelsNeitherRequestNorLaunch) {
    LaunchAtLevel(12);
    EXPECT_EQ(review->requests(), 0);
    CompleteAndNext();  // 12 -> 13: the set-up of level 13 requests
    EXPECT_EQ(review->requests(), 1);
    EXPECT_TRUE(review->launches().empty());
    harness.reset();

    // Started at 14 (quit before Next at 14): completing 14 makes it 15, Next launches nothing.
    SkipTutorial();
    LaunchAtLevel(14);
    // Zero although the first half ended at one: the service's counts start again with the new
    // scene.
    EXPECT_EQ(review->requests(), 0);
    CompleteAndNext();
    EXPECT_EQ(controller().currentLevel, 15);
    EXPECT_TRUE(review->launches().empty());
}

TEST_F(ReviewPromptTest, AFailedRequestLaunchesNothing) {
    LaunchAtLevel(13);
    CompleteRequest(kFailed);
    EXPECT_EQ(Prepared(), nullptr);
    CompleteAndNext();
    EXPECT_TRUE(review->launches().empty());
}

TEST_F(ReviewPromptTest, ARequestStillPendingAtNextLaunchesNothing) {
    LaunchAtLevel(13);
    CompleteAndNext();
    EXPECT_TRUE(review->launches().empty());
    CompleteRequest(kReviewNoError);  // arrives too late to be used
    EXPECT_TRUE(review->launches().empty());
}

TEST_F(ReviewPromptTest, RestartRepeatsTheRequestAndTheLaterSuccessWins) {
    LaunchAtLevel(13);
    controller().OnRestartButtonClick();
    controller().OnRestartButtonClick();
    // One request from the launch and one from each of the two restarts. They are answered oldest
    // first, hence serial 1 and then 2 below, and the third is the one that fails.
    EXPECT_EQ(review->requests(), 3);
    CompleteRequest(kReviewNoError);
    EXPECT_EQ(SerialOf(Prepared()), 1);
    CompleteRequest(kReviewNoError);
    EXPECT_EQ(SerialOf(Prepared()), 2);
    CompleteRequest(kFailed);  // a later failure keeps what was prepared
    EXPECT_EQ(SerialOf(Prepared()), 2);
    CompleteAndNext();
    ASSERT_EQ(review->launches().size(), 1u);
    EXPECT_EQ(SerialOf(review->launches()[0]), 2);
}

TEST_F(ReviewPromptTest, TheInformationIsDroppedAfterEveryLaunch) {
    for (const int outcome : {kReviewNoError, kFailed}) {
        SCOPED_TRACE(outcome);
        SkipTutorial();
        LaunchAtLevel(13);
        CompleteRequest(kReviewNoError);
        CompleteAndNext();
        ASSERT_EQ(review->launches().size(), 1u);
        EXPECT_NE(Prepared(), nullptr);  // kept while the launch is pending
        review->CompleteLaunch(outcome);
        h().Frames(1);
        EXPECT_EQ(Prepared(), nullptr);
        // Another launch at this level finds nothing to launch with.
        controller().OnNextButtonClick();
        EXPECT_EQ(review->launches().size(), 1u);
        harness.reset();
    }
}

TEST_F(ReviewPromptTest, NextAtFourteenWithCounterThreeLaunchesTheReviewBeforeTheAd) {
    // The launch leaves the 3 alone; Next counts it up to 4 before the set-up, which shows the
    // advertisement and puts the counter back to 0.
    StoreInt("interst_counter", 3);
    LaunchAtLevel(13);
    CompleteRequest(kReviewNoError);
    // Starts at a value the check below rejects, so a callback that never ran cannot pass for a
    // launch made in time.
    std::size_t launchesAtShow = 99;
    ads->onShow = [&] { launchesAtShow = review->launches().size(); };
    CompleteAndNext();
    EXPECT_EQ(ads->showCalls(), 1);
    EXPECT_EQ(launchesAtShow, 1u);
    EXPECT_EQ(StoredInt("interst_counter"), 0);
}

TEST_F(ReviewPromptTest, WithoutAReviewServiceLevelThirteenPlaysOn) {
    StoreInt("level", 13);
    Launch(/*withMusic=*/false, /*withAds=*/true, /*withReview=*/false);
    EXPECT_FALSE(MainTesting::HasReviewClient(controller()));
    CompleteAndNext();
    EXPECT_EQ(controller().currentLevel, 14);
    EXPECT_TRUE(GameState::IsState(GameState::Active));
}

}  // namespace
}  // namespace wordloop::testing
