#include "app/CliApp.h"

#include <memory>

#include "app/GameScene.h"
#include "app/LocalAds.h"
#include "app/LocalReview.h"
#include "app/MenuScene.h"
#include "app/ScreenDescriber.h"
#include "services/PlatformServices.h"

namespace wordloop {

void AssembleWordloop(engine::Engine& engine) {
    engine.RegisterScene(kMenuSceneName, BuildMenuScene);
    engine.RegisterScene("Game", BuildGameScene);
    PlatformServices& services = PlatformServices::For(engine);
    services.SetAds(std::make_unique<LocalAdsService>());
    services.SetReview(std::make_unique<LocalReviewService>());
    // A front end that tells the screen in words (the page's screen-reader mirror) asks for it.
    engine.SetDescriber(ScreenDescriber{});
}

}  // namespace wordloop
