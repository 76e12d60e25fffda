// Each engine has its own platform services, kept until it closes.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessHarness.h"
#include "services/PlatformServices.h"
#include "services/testing/ScriptedAds.h"
#include "services/testing/ScriptedReview.h"

namespace wordloop {
namespace {

using engine::HeadlessHarness;

TEST(PlatformServices, TheRunningEngineReachesTheServicesPutInForIt) {
    HeadlessHarness h;
    auto ads = std::make_unique<ScriptedAdsService>();
    // Taken before the move below empties the unique_ptr. The pointer stays good while the
    // engine's services own the object.
    ScriptedAdsService* seen = ads.get();
    PlatformServices::For(h.engine()).SetAds(std::move(ads));
    seen->SetReady(false);
    // Calls go in through the running engine's services and are looked up on the raw pointer,
    // which shows that both reach the same object.
    PlatformServices::RunningAds()->Initialize("1234567", false);
    EXPECT_FALSE(PlatformServices::RunningAds()->IsReady("InterstitialBetweenLevels"));
    ASSERT_EQ(seen->initializeCalls().size(), 1u);
    EXPECT_EQ(seen->initializeCalls()[0].gameId, "1234567");
    EXPECT_EQ(seen->readyQueries(), (std::vector<std::string>{"InterstitialBetweenLevels"}));
    EXPECT_EQ(seen->showCalls(), 0);
    // Setting ads creates no review service: the engine has services, but this one is null.
    EXPECT_EQ(PlatformServices::RunningReview(), nullptr);
    EXPECT_EQ(&PlatformServices::For(h.engine()), PlatformServices::Find(h.engine()));
}

TEST(PlatformServices, AnEngineWithoutServicesFindsNoneOfAnotherEngines) {
    HeadlessHarness first;
    PlatformServices::For(first.engine()).SetAds(std::make_unique<ScriptedAdsService>());
    HeadlessHarness second;  // now the running engine
    // Find only looks and creates nothing, so it gives null for an engine that For was never
    // called on.
    EXPECT_EQ(PlatformServices::Find(second.engine()), nullptr);
    EXPECT_EQ(PlatformServices::RunningAds(), nullptr);
    EXPECT_EQ(PlatformServices::RunningReview(), nullptr);
    // The first engine is no longer the running one, but it keeps its own services and can still
    // be asked for them directly.
    EXPECT_NE(PlatformServices::Find(first.engine())->ads(), nullptr);
}

TEST(PlatformServices, TheServicesCloseWithTheirEngine) {
    auto script = std::make_shared<ReviewScript>();
    std::weak_ptr<ReviewScript> held;
    {
        HeadlessHarness h;
        PlatformServices::For(h.engine())
            .SetReview(std::make_unique<ScriptedReviewService>(script));
        held = script;
        // Drops the test's own reference, leaving the service as the script's owner. The weak
        // pointer then shows when the service is destroyed.
        script.reset();
        EXPECT_FALSE(held.expired());  // the engine keeps the service, and so its script
    }
    EXPECT_TRUE(held.expired());
}

TEST(PlatformServices, WithoutARunningEngineAskingForTheRunningServicesThrows) {
    // An engine left over from another test would make the calls below return instead of throw.
    // Null means a running engine without that service; the exception means there is no running
    // engine.
    ASSERT_FALSE(engine::Engine::Exists());
    EXPECT_THROW(PlatformServices::RunningAds(), std::logic_error);
    EXPECT_THROW(PlatformServices::RunningReview(), std::logic_error);
}

}  // namespace
}  // namespace wordloop
