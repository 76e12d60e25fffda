#pragma once
// The app store's in-app review service, as the game calls it. Implementations live above the
// game (the app's local one) or beside the tests (services/testing).
#include <memory>

#include "platform/engine/Routine.h"

namespace wordloop {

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
    virtual std::shared_ptr<engine::PendingResult<ReviewInfoRef>> RequestReviewInfo() = 0;
    // Completes later with an error code.
    virtual std::shared_ptr<engine::PendingResult<NoResult>> LaunchReviewFlow(
        ReviewInfoRef info) = 0;
};

class ReviewService {
  public:
    virtual ~ReviewService() = default;
    virtual std::unique_ptr<ReviewClient> CreateClient() = 0;
};

}  // namespace wordloop
