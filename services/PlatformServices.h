#pragma once
// The platform services the game calls, one set per engine: the app fills them in when it puts
// the game into an engine, tests put in their scripted doubles, and a scene run without any
// (tools, most tests) finds none, so ads and the review prompt quietly do nothing.
#include <memory>

#include "platform/engine/Engine.h"
#include "services/AdsService.h"
#include "services/ReviewService.h"

namespace wordloop {

class PlatformServices {
    struct Key {};

  public:
    // The services of `engine`, made on first use and kept by the engine until it closes (after
    // its scenes, so nothing in a scene outlives them).
    static PlatformServices& For(engine::Engine& engine);
    // The services of `engine` if any were made, else nullptr.
    static PlatformServices* Find(const engine::Engine& engine);
    // The running engine's services (engine::Engine::Get(), which throws when none runs);
    // nullptr when it has none of that kind.
    static AdsService* RunningAds();
    static ReviewService* RunningReview();

    PlatformServices(Key, const engine::Engine& engine);
    ~PlatformServices();
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    void SetAds(std::unique_ptr<AdsService> service) { ads_ = std::move(service); }
    void SetReview(std::unique_ptr<ReviewService> service) { review_ = std::move(service); }
    AdsService* ads() const { return ads_.get(); }
    ReviewService* review() const { return review_.get(); }

  private:
    const engine::Engine* engine_;
    std::unique_ptr<AdsService> ads_;
    std::unique_ptr<ReviewService> review_;
};

}  // namespace wordloop
