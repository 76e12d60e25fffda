// The cards of the local services under a thumb: every button of the advertisement and the
// review card at least 44 CSS px on a phone 390 px wide (the canvas drawn at 390 / 1080), none
// over another.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/LocalAds.h"
#include "app/LocalReview.h"
#include "content/GameState.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/headless/HeadlessHarness.h"
#include "services/PlatformServices.h"

namespace wordloop {
namespace {

using Rect = engine::Engine::CanvasRect;

// The 44 CSS px converted to canvas units: 44 * 1080 / 390 is about 121.8.
constexpr float kThumb = 44.0f * 1080.0f / 390.0f;

// Measures every named object first, then compares each pair. A missing object ends only this
// helper, before any pair is compared, and the calling test carries on.
void ExpectThumbSizedApart(const std::vector<std::string>& names) {
    std::vector<Rect> rects;
    for (const std::string& name : names) {
        const engine::SceneObject* o = engine::SceneObject::FindShown(name);
        ASSERT_NE(o, nullptr) << name;
        // Rectangles are added in the order of the names, so one index serves both vectors in the
        // messages below.
        rects.push_back(engine::Engine::RectOf(*o));
        EXPECT_GE(rects.back().w, kThumb) << name;
        EXPECT_GE(rects.back().h, kThumb) << name;
    }
    for (std::size_t i = 0; i < rects.size(); ++i) {
        // Starting at i + 1 visits each pair once and never compares a button with itself; six
        // names give 15 pairs.
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            const Rect& a = rects[i];
            const Rect& b = rects[j];
            // Two rectangles overlap only if they do so on both axes. The comparisons are strict,
            // so buttons that merely touch pass: with a.x = 0, a.w = 122 and b.x = 122, b.x < a.x
            // + a.w is false.
            EXPECT_FALSE(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h)
                << names[i] << " over " << names[j];
        }
    }
}

class CardTargetsTest : public ::testing::Test {
  protected:
    // Installs both local services for the harness's engine before it starts. The raw pointers are
    // taken before std::move gives up ownership, so the tests can still call the concrete classes;
    // they do not own the services and must not delete them.
    CardTargetsTest() {
        engine::Log::SetEchoToStderr(false);
        auto adsService = std::make_unique<LocalAdsService>();
        ads = adsService.get();
        PlatformServices::For(harness.engine()).SetAds(std::move(adsService));
        auto reviewService = std::make_unique<LocalReviewService>();
        review = reviewService.get();
        PlatformServices::For(harness.engine()).SetReview(std::move(reviewService));
        harness.RegisterScene("Game", [](engine::Scene& s) { s.CreateObject("Under"); });
        harness.Start();
    }
    engine::HeadlessHarness harness;
    LocalAdsService* ads = nullptr;
    LocalReviewService* review = nullptr;
};

TEST_F(CardTargetsTest, TheAdvertisementsCloseButtonIsAThumbWide) {
    GameState::SetState(GameState::Active);
    ads->Initialize("1234567", false);
    // Frames are run both after Initialize and after Show, because the button is looked up among
    // the shown objects only at the end.
    harness.Frames(60);
    ads->Show();
    harness.Frames(30);
    ExpectThumbSizedApart({"InterstitialCloseButton"});
}

TEST_F(CardTargetsTest, TheReviewCardsStarsAndNotNowAreAThumbWideAndApart) {
    const auto client = review->CreateClient();
    const auto request = client->RequestReviewInfo();
    harness.Frames(2);
    // The request's result is dereferenced, so the two frames above must be enough for it to be
    // ready.
    const auto launch = client->LaunchReviewFlow(*request->result());
    harness.Frames(30);
    ExpectThumbSizedApart({"ReviewStar1", "ReviewStar2", "ReviewStar3", "ReviewStar4",
                           "ReviewStar5", "ReviewCloseButton"});
}

}  // namespace
}  // namespace wordloop
