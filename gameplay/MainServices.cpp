// The controller's calls to the platform's services: interstitial pacing and the store review
// prompt.
#include <memory>
#include <utility>

#include "content/Config.h"
#include "gameplay/Main.h"
#include "services/Ads.h"
#include "services/Pref.h"

namespace wordloop {

// Paces interstitials by a stored counter: once it reaches the threshold in the settings, one is
// shown and the count starts again. The review prompt is split into two routines that meet in
// reviewInfo: InitReviewInfo fetches it ahead of time, and LaunchReviewFlow launches with it and
// then clears it, so each launch needs a fresh fetch.
void Main::ShowInterstitial() {
    const int32_t counter = Pref::GetInterstValue();
    const int32_t threshold = Config::GetSettings()->adInterstThreshold;
    if (counter >= threshold) {
        Ads::ShowInterstitial();
        Pref::ResetInterstCounter();
    }
}

engine::Routine Main::InitReviewInfo() {
    // Both steps copy this pointer, so they share one slot: the first stores the pending request
    // there, and the second reads its outcome after the wait.
    auto request = std::make_shared<std::shared_ptr<engine::PendingResult<ReviewInfoRef>>>();
    return engine::Routine()
        .Then([this, request] {
            if (reviewClient == nullptr) {
                return engine::Wait::Done();
            }
            *request = reviewClient->RequestReviewInfo();
            if (*request == nullptr) {
                return engine::Wait::Done();
            }
            return engine::Wait::For(*request);
        })
        .Then([this, request] {
            const auto& op = **request;
            if (op.error() == kReviewNoError) {
                // A result without a value leaves reviewInfo null, which makes LaunchReviewFlow
                // skip the launch.
                reviewInfo = op.result().value_or(nullptr);
            }
            return engine::Wait::Done();
        });
}

engine::Routine Main::LaunchReviewFlow() {
    return engine::Routine()
        .Then([this] {
            if (reviewInfo == nullptr || reviewClient == nullptr) {
                return engine::Wait::Done();
            }
            auto launch = reviewClient->LaunchReviewFlow(reviewInfo);
            if (launch == nullptr) {
                return engine::Wait::Done();
            }
            return engine::Wait::For(std::move(launch));
        })
        .Then([this] {
            // Dropped whatever the outcome: the store decides whether it showed anything.
            reviewInfo.reset();
            return engine::Wait::Done();
        });
}

}  // namespace wordloop
