#pragma once
// Interfaces of the platform services the game calls: interstitial advertising and the app
// store's in-app review. Implementations live outside the engine (test doubles in
// platform/testing, the game's local services in shell/).
#include <memory>
#include <string>

#include "platform/engine/Routine.h"

namespace engine {

class AdsService {
  public:
    virtual ~AdsService() = default;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsReady(const std::string& placementId) = 0;
    // Shows the default placement; no result, no callback.
    virtual void Show() = 0;
};

constexpr int kReviewNoError = 0;

// Opaque information the review flow is launched with.
class ReviewInfo {
  public:
    virtual ~ReviewInfo() = default;
};
using ReviewInfoRef = std::shared_ptr<const ReviewInfo>;

struct NoResult {};

class ReviewClient {
  public:
    virtual ~ReviewClient() = default;
    // Completes later with an error code and, on kReviewNoError, the information.
    virtual std::shared_ptr<PendingResult<ReviewInfoRef>> RequestReviewInfo() = 0;
    // Completes later with an error code.
    virtual std::shared_ptr<PendingResult<NoResult>> LaunchReviewFlow(ReviewInfoRef info) = 0;
};

class ReviewService {
  public:
    virtual ~ReviewService() = default;
    virtual std::unique_ptr<ReviewClient> CreateClient() = 0;
};

}  // namespace engine
