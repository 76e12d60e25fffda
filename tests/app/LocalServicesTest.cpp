#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AutomationScene.h"
#include "app/LocalAds.h"
#include "app/LocalReview.h"
#include "content/GameState.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Ui.h"
#include "platform/headless/HeadlessHarness.h"
#include "services/PlatformServices.h"

namespace wordloop {
namespace {

using engine::SceneObject;

// The cards under a thumb: at least 44 CSS px on a phone 390 px wide, where the canvas is drawn
// at 390 / 1080.
using Rect = engine::Engine::CanvasRect;

constexpr float kThumb = 44.0f * 1080.0f / 390.0f;

void ExpectThumbSizedApart(const std::vector<std::string>& names) {
    std::vector<Rect> rects;
    for (const std::string& name : names) {
        const engine::SceneObject* o = engine::SceneObject::FindShown(name);
        ASSERT_NE(o, nullptr) << name;
        rects.push_back(engine::Engine::RectOf(*o));
        EXPECT_GE(rects.back().w, kThumb) << name;
        EXPECT_GE(rects.back().h, kThumb) << name;
    }
    for (std::size_t i = 0; i < rects.size(); ++i) {
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            const Rect& a = rects[i];
            const Rect& b = rects[j];
            EXPECT_FALSE(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h)
                << names[i] << " over " << names[j];
        }
    }
}

// A scene with one big button under everything, to see whether presses get through.
class LocalServicesTest : public ::testing::Test {
  protected:
    LocalServicesTest() {
        engine::Log::SetEchoToStderr(false);
        auto adsService = std::make_unique<LocalAdsService>();
        ads = adsService.get();
        PlatformServices::For(harness.engine()).SetAds(std::move(adsService));
        auto reviewService = std::make_unique<LocalReviewService>();
        review = reviewService.get();
        PlatformServices::For(harness.engine()).SetReview(std::move(reviewService));
        harness.RegisterScene("Game", [this](engine::Scene& s) {
            SceneObject& under = s.CreateObject("Under");
            under.transform().Stretch();
            under.Add<engine::Image>();
            under.Add<engine::Button>().onClick.Subscribe([this] { ++underClicks; });
        });
        harness.Start();
    }

    // Taps the centre of the shown object `name`, as a player would; false if none is shown.
    bool Tap(const std::string& name) {
        SceneObject* object = automation::FindTopmostShown(harness.engine(), name);
        if (object == nullptr) {
            return false;
        }
        harness.Click(harness.ScreenPointOf(*object));
        return true;
    }
    void Seconds(double s) { harness.Frames(static_cast<int>(s * 60.0 + 0.5)); }
    bool Ready() { return ads->IsReady(LocalAdsService::kPlacement); }

    engine::HeadlessHarness harness;
    LocalAdsService* ads = nullptr;
    LocalReviewService* review = nullptr;
    int underClicks = 0;
};

TEST_F(LocalServicesTest, InterstitialIsReadyOneSecondAfterInitialisation) {
    EXPECT_FALSE(Ready());
    harness.Frames(30);
    ads->Initialize("1234567", false);
    EXPECT_EQ(ads->initializeCalls(), 1);
    EXPECT_FALSE(Ready());
    harness.Frames(59);
    EXPECT_FALSE(Ready());
    harness.Frames(1);
    EXPECT_TRUE(Ready());
    EXPECT_FALSE(ads->IsReady("SomeOtherPlacement"));
    // A second initialisation (the next game scene) does not delay what is already loaded.
    ads->Initialize("1234567", false);
    EXPECT_TRUE(Ready());
    EXPECT_EQ(ads->initializeCalls(), 2);
}

TEST_F(LocalServicesTest, ShowWithoutAReadyAdvertisementShowsNothing) {
    ads->Show();
    ads->Initialize("1234567", false);
    ads->Show();
    harness.Frames(1);
    EXPECT_EQ(ads->shows(), 0);
    EXPECT_FALSE(ads->showing());
    EXPECT_EQ(SceneObject::FindShown("_HouseInterstitial"), nullptr);
}

TEST_F(LocalServicesTest, HouseCardCoversEverythingAndClosesAfterTwoSeconds) {
    GameState::SetState(GameState::Active);
    ads->Initialize("1234567", false);
    Seconds(1);
    ads->Show();
    EXPECT_TRUE(ads->showing());
    EXPECT_EQ(ads->shows(), 1);
    EXPECT_FALSE(Ready());
    harness.Frames(1);
    ASSERT_NE(SceneObject::FindShown("_HouseInterstitial"), nullptr);
    EXPECT_TRUE(SceneObject::FindShown("_HouseInterstitial")->persistent());

    // Every press lands on the card, wherever it is.
    for (const engine::Vec2 p :
         {engine::Vec2{5, 5}, engine::Vec2{540, 960}, engine::Vec2{1075, 1915}}) {
        harness.Click(p);
    }
    EXPECT_EQ(underClicks, 0);

    // Closing before two seconds does nothing.
    ASSERT_TRUE(Tap("InterstitialCloseButton"));
    EXPECT_TRUE(ads->showing());
    Seconds(2);
    ASSERT_TRUE(Tap("InterstitialCloseButton"));
    EXPECT_FALSE(ads->showing());
    harness.Frames(1);
    EXPECT_EQ(SceneObject::FindShown("_HouseInterstitial"), nullptr);
    harness.Click({540, 960});
    EXPECT_EQ(underClicks, 1);

    // Ready again a second after the close, not before.
    EXPECT_FALSE(Ready());
    harness.Frames(50);
    EXPECT_FALSE(Ready());
    harness.Frames(10);
    EXPECT_TRUE(Ready());

    // Nothing of the game's was touched.
    EXPECT_EQ(GameState::GetState(), GameState::Active);
    for (const char* key :
         {"level", "tutorial_completed", "music_value", "sound_value", "interst_counter"}) {
        EXPECT_FALSE(harness.engine().prefs().Get(key).has_value()) << key;
    }
}

// The delay is counted to the tap's click (its release): the first tap that clicks at two
// seconds closes the card, even when its press came a frame earlier.
TEST(LocalAdsCloseDelay, TheCloseButtonWorksFromTheFirstFrameAtTwoSeconds) {
    struct Case {
        int framesBeforeTap;  // after the show; the tap's press and release take one more each
        bool closes;
    };
    const Case cases[] = {
        {117, false},  // released a frame before two seconds
        {118, true},   // released at two seconds
        {119, true},   // pressed at two seconds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.framesBeforeTap);
        engine::Log::SetEchoToStderr(false);
        engine::HeadlessHarness harness;
        auto service = std::make_unique<LocalAdsService>();
        LocalAdsService& ads = *service;
        PlatformServices::For(harness.engine()).SetAds(std::move(service));
        harness.RegisterScene("Game", [](engine::Scene& s) { s.CreateObject("Root"); });
        harness.Start();
        ads.Initialize("1234567", false);
        harness.Frames(60);
        ads.Show();
        ASSERT_TRUE(ads.showing());
        harness.Frames(c.framesBeforeTap);
        SceneObject* close =
            automation::FindTopmostShown(harness.engine(), "InterstitialCloseButton");
        ASSERT_NE(close, nullptr);
        harness.Click(harness.ScreenPointOf(*close));
        EXPECT_EQ(ads.showing(), !c.closes);
    }
}

TEST_F(LocalServicesTest, HouseCardSurvivesASceneLoad) {
    harness.RegisterScene("Other", [](engine::Scene& s) { s.CreateObject("OtherRoot"); });
    ads->Initialize("1234567", false);
    Seconds(1);
    ads->Show();
    harness.engine().LoadScene("Other");
    harness.Frames(1);
    EXPECT_NE(SceneObject::FindShown("_HouseInterstitial"), nullptr);
    EXPECT_TRUE(ads->showing());
}

TEST_F(LocalServicesTest, ReviewRequestCompletesOnALaterFrameWithInformation) {
    const auto client = review->CreateClient();
    harness.Frames(1);
    const auto request = client->RequestReviewInfo();
    EXPECT_EQ(review->requests(), 1);
    EXPECT_FALSE(request->done());
    harness.Frames(1);
    ASSERT_TRUE(request->done());
    EXPECT_EQ(request->error(), kReviewNoError);
    ASSERT_TRUE(request->result().has_value());
    EXPECT_NE(*request->result(), nullptr);
}

TEST_F(LocalServicesTest, ReviewLaunchShowsTheCardAndCompletesWhenDismissed) {
    const auto client = review->CreateClient();
    const auto request = client->RequestReviewInfo();
    harness.Frames(2);
    const auto launch = client->LaunchReviewFlow(*request->result());
    EXPECT_EQ(review->launches(), 1);
    EXPECT_TRUE(review->showing());
    harness.Frames(120);
    EXPECT_FALSE(launch->done());  // the player has not answered yet

    SceneObject* title = SceneObject::FindShown("ReviewTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Find<engine::Text>()->text, "Enjoying Wordloop?");
    for (int i = 1; i <= 5; ++i) {
        EXPECT_NE(SceneObject::FindShown("ReviewStar" + std::to_string(i)), nullptr) << i;
    }
    SceneObject* close = SceneObject::FindShown("ReviewCloseButton");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->child(0).Find<engine::Text>()->text, "Not now");

    harness.Click({540, 1700});  // outside the card: taken by the prompt's dim layer
    EXPECT_EQ(underClicks, 0);
    EXPECT_FALSE(launch->done());

    ASSERT_TRUE(Tap("ReviewCloseButton"));
    EXPECT_TRUE(launch->done());
    EXPECT_EQ(launch->error(), kReviewNoError);
    EXPECT_FALSE(review->showing());
    harness.Frames(1);
    EXPECT_EQ(SceneObject::FindShown("_ReviewPrompt"), nullptr);
}

TEST_F(LocalServicesTest, ReviewLaunchWithoutItsInformationFailsOnALaterFrame) {
    const auto client = review->CreateClient();
    const auto launch = client->LaunchReviewFlow(nullptr);
    EXPECT_FALSE(launch->done());
    EXPECT_FALSE(review->showing());
    harness.Frames(1);
    ASSERT_TRUE(launch->done());
    EXPECT_NE(launch->error(), kReviewNoError);
    EXPECT_EQ(SceneObject::FindShown("_ReviewPrompt"), nullptr);
}

TEST_F(LocalServicesTest, TheAdvertisementsCloseButtonIsAThumbWide) {
    GameState::SetState(GameState::Active);
    ads->Initialize("1234567", false);
    harness.Frames(60);
    ads->Show();
    harness.Frames(30);
    ExpectThumbSizedApart({"InterstitialCloseButton"});
}

TEST_F(LocalServicesTest, TheReviewCardsStarsAndNotNowAreAThumbWideAndApart) {
    const auto client = review->CreateClient();
    const auto request = client->RequestReviewInfo();
    harness.Frames(2);
    const auto launch = client->LaunchReviewFlow(*request->result());
    harness.Frames(30);
    ExpectThumbSizedApart({"ReviewStar1", "ReviewStar2", "ReviewStar3", "ReviewStar4",
                           "ReviewStar5", "ReviewCloseButton"});
}

}  // namespace
}  // namespace wordloop

namespace wordloop {
namespace {

// Never two cards at once: a review launched just before an advertisement (as Next at 13 → 14
// does when that Next also brings one) waits behind it, out of sight, and shows once it closes.
TEST_F(LocalServicesTest, AReviewCardWaitsUntilTheAdvertisementCloses) {
    ads->Initialize("1234567", false);
    const auto client = review->CreateClient();
    const auto request = client->RequestReviewInfo();
    Seconds(1.5);
    ASSERT_TRUE(Ready());
    const auto launch = client->LaunchReviewFlow(*request->result());
    ads->Show();
    EXPECT_EQ(review->launches(), 1);
    for (int frame = 0; frame < 3 * 60; ++frame) {
        harness.Frames(1);
        ASSERT_EQ(SceneObject::FindShown("ReviewCard"), nullptr) << "frame " << frame;
        ASSERT_FALSE(review->showing());
    }
    EXPECT_NE(SceneObject::FindShown("InterstitialCard"), nullptr);
    harness.Click({540, 1700});  // the advertisement takes it, not the hidden card
    EXPECT_FALSE(launch->done());

    ASSERT_TRUE(Tap("InterstitialCloseButton"));
    EXPECT_FALSE(ads->showing());
    harness.Frames(1);
    EXPECT_EQ(SceneObject::FindShown("InterstitialCard"), nullptr);
    EXPECT_NE(SceneObject::FindShown("ReviewCard"), nullptr);
    EXPECT_TRUE(review->showing());
    EXPECT_FALSE(launch->done());
    ASSERT_TRUE(Tap("ReviewCloseButton"));
    EXPECT_TRUE(launch->done());
    EXPECT_EQ(underClicks, 0);
}

}  // namespace
}  // namespace wordloop

namespace wordloop {
namespace {

// The cards by keys: the focus stands only on a card's own buttons while it is up, and Enter
// on the focused one presses it (the advertisement's close only once it may close).
TEST_F(LocalServicesTest, TheCardsTakeTheFocusAndItsEnter) {
    const auto key = [this](engine::Key k, bool shift = false) {
        harness.engine().QueueKey({k, shift, false});
        harness.Frames(1);
    };
    const auto focused = [this] {
        const SceneObject* o = harness.engine().focused();
        return o != nullptr ? o->name() : std::string("none");
    };
    ads->Initialize("1234567", false);
    Seconds(1.5);
    ads->Show();
    harness.Frames(1);
    key(engine::Key::Tab);
    EXPECT_EQ(focused(), "InterstitialCloseButton");
    key(engine::Key::Tab);
    EXPECT_EQ(focused(), "InterstitialCloseButton");  // nothing else: "Under" is covered
    key(engine::Key::Enter);
    EXPECT_TRUE(ads->showing());  // too early
    Seconds(2);
    key(engine::Key::Space);
    EXPECT_FALSE(ads->showing());
    harness.Frames(1);
    EXPECT_EQ(focused(), "Under");  // what was under it, now reachable

    const auto client = review->CreateClient();
    const auto request = client->RequestReviewInfo();
    harness.Frames(2);
    const auto launch = client->LaunchReviewFlow(*request->result());
    harness.Frames(1);
    EXPECT_EQ(focused(), "ReviewStar1");
    key(engine::Key::Tab, true);
    EXPECT_EQ(focused(), "ReviewCloseButton");
    key(engine::Key::Enter);
    EXPECT_TRUE(launch->done());
    EXPECT_EQ(underClicks, 0);
}

}  // namespace
}  // namespace wordloop
