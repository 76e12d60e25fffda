/*
 * Asks PlatformServices for the advertising service on each call and keeps no pointer to it, so a
 * service that appears or goes away between calls is noticed. Both methods test for null first.
 */
#include "services/Ads.h"

#include "platform/engine/Log.h"
#include "services/PlatformServices.h"

#ifndef WORDLOOP_AD_GAME_ID
#error "WORDLOOP_AD_GAME_ID must be defined by the build"
#endif

namespace wordloop {

const std::string Ads::gameId = WORDLOOP_AD_GAME_ID;

namespace {
constexpr const char* kPlacement = "InterstitialBetweenLevels";
}  // namespace

void Ads::Initialize() {
    if (AdsService* service = PlatformServices::RunningAds()) {
        service->Initialize(gameId, /*testMode=*/false);  // live advertisements
    }
}

void Ads::ShowInterstitial() {
    AdsService* service = PlatformServices::RunningAds();
    // A null service and an unready placement both end at the log line below.
    if (service != nullptr && service->IsReady(kPlacement)) {
        service->Show();
        return;
    }
    engine::Log::Line("Interstitial ad not ready at the moment! Please try again later!");
}

}  // namespace wordloop
