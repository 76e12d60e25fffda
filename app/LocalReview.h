#pragma once
// The app store's in-app review service on platforms without a store: a request completes
// without error on a later frame with an information object; a launch puts up a small card
// ("Enjoying Wordloop?", five stars, "Not now") and completes when the player dismisses it.
// Never two cards at once: while the house advertisement is up, the card waits hidden until it
// closes.
#include <memory>
#include <vector>

#include "services/ReviewService.h"

namespace engine {
class SceneObject;
}

namespace wordloop {

class LocalReviewService : public ReviewService {
  public:
    static constexpr int kSortOrder = 1001;      // above everything, the house card included
    static constexpr int kErrorInvalidInfo = 1;  // a launch with information not made here

    struct PendingRequest {
        std::shared_ptr<engine::PendingResult<ReviewInfoRef>> operation;
        int64_t frame = 0;  // the frame it was made in
    };
    struct PendingLaunchFailure {
        std::shared_ptr<engine::PendingResult<NoResult>> operation;
        int64_t frame = 0;
    };
    // Shared with the service's clients and its scene objects, so none of them dangles
    // whichever is destroyed first.
    struct State {
        int requests = 0;
        int launches = 0;
        bool showing = false;
        bool tickerAlive = false;
        engine::SceneObject* prompt = nullptr;  // the card's root while it is up
        std::vector<PendingRequest> pendingRequests;
        std::vector<PendingLaunchFailure> pendingFailures;
    };

    LocalReviewService();

    std::unique_ptr<ReviewClient> CreateClient() override;

    int requests() const { return state_->requests; }
    int launches() const { return state_->launches; }
    // The card is up and on screen (not while it waits behind the advertisement).
    bool showing() const;

  private:
    std::shared_ptr<State> state_;
};

}  // namespace wordloop
