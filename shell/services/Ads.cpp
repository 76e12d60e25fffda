#include "shell/services/Ads.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Services.h"

#ifndef WORDLOOP_AD_GAME_ID
#error "WORDLOOP_AD_GAME_ID must be defined by the build"
#endif

namespace wordloop {

const std::string Ads::gameId = WORDLOOP_AD_GAME_ID;
const bool Ads::testMode = false;

namespace {
constexpr const char* kPlacement = "InterstitialBetweenLevels";
}  // namespace

void Ads::Initialize() {
    if (engine::AdsService* service = engine::Engine::Get().ads()) {
        service->Initialize(gameId, testMode);
    }
}

void Ads::ShowInterstitial() {
    engine::AdsService* service = engine::Engine::Get().ads();
    if (service != nullptr && service->IsReady(kPlacement)) {
        service->Show();
        return;
    }
    engine::Log::Line("Interstitial ad not ready at the moment! Please try again later!");
}

}  // namespace wordloop
