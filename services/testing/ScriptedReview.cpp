/*
 * Plays the review store under a test's control. Clients put pending operations into the shared
 * script, with requests and launches in separate queues, and the test completes each queue from
 * its front. All clients of one service share its script, so counts and queues run across them.
 */
#include "services/testing/ScriptedReview.h"

#include <stdexcept>

namespace wordloop {

ReviewInfoRef ReviewScript::CompleteRequest(int errorCode) {
    if (pendingRequests_.empty()) {
        throw std::logic_error("no review request is pending");
    }
    auto op = pendingRequests_.front();
    // The operation leaves the queue before it completes, so whatever completion sets off finds
    // the queue without it.
    pendingRequests_.pop_front();
    ReviewInfoRef info;
    if (errorCode == kReviewNoError) {
        // Serials start at 1 and grow only on success, so a failed request uses up no number.
        info = std::make_shared<ScriptedReviewInfo>(++infosMade_);
        op->Complete(errorCode, info);
    } else {
        op->Complete(errorCode);
    }
    return info;
}

void ReviewScript::CompleteLaunch(int errorCode) {
    if (pendingLaunches_.empty()) {
        throw std::logic_error("no review launch is pending");
    }
    auto op = pendingLaunches_.front();
    pendingLaunches_.pop_front();
    op->Complete(errorCode, NoResult{});
}

std::shared_ptr<engine::PendingResult<ReviewInfoRef>> ScriptedReviewClient::RequestReviewInfo() {
    ++script_->requests_;
    auto op = std::make_shared<engine::PendingResult<ReviewInfoRef>>();
    script_->pendingRequests_.push_back(op);
    return op;
}

std::shared_ptr<engine::PendingResult<NoResult>> ScriptedReviewClient::LaunchReviewFlow(
    ReviewInfoRef info) {
    script_->launches_.push_back(std::move(info));
    auto op = std::make_shared<engine::PendingResult<NoResult>>();
    script_->pendingLaunches_.push_back(op);
    return op;
}

std::unique_ptr<ReviewClient> ScriptedReviewService::CreateClient() {
    ++script_->clientsCreated_;
    return std::make_unique<ScriptedReviewClient>(script_);
}

}  // namespace wordloop
