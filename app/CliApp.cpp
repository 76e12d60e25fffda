#include "app/CliApp.h"

#include <memory>

#include "app/GameScene.h"
#include "app/LocalAds.h"
#include "app/LocalReview.h"
#include "app/MenuScene.h"

namespace wordloop {

void AssembleWordloop(engine::Engine& engine) {
    engine.RegisterScene(kMenuSceneName, BuildMenuScene);
    engine.RegisterScene("Game", BuildGameScene);
    engine.SetAdsService(std::make_unique<LocalAdsService>());
    engine.SetReviewService(std::make_unique<LocalReviewService>());
}

}  // namespace wordloop
