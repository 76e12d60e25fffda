#pragma once
// A review service for tests. Its clients record every request and launch; each returned
// operation stays pending until the test completes it, oldest first, with an error code.
#include <deque>
#include <memory>
#include <vector>

#include "services/ReviewService.h"

namespace wordloop {

// The information a successful request yields; numbered so tests can tell them apart.
class ScriptedReviewInfo : public ReviewInfo {
  public:
    explicit ScriptedReviewInfo(int serial) : serial(serial) {}
    const int serial;
};

// What every client of one service records, shared with the test.
class ReviewScript {
  public:
    int clientsCreated() const { return clientsCreated_; }
    int requests() const { return requests_; }
    // The information each launch was given, in order.
    const std::vector<ReviewInfoRef>& launches() const { return launches_; }
    std::size_t pendingRequests() const { return pendingRequests_.size(); }
    std::size_t pendingLaunches() const { return pendingLaunches_.size(); }

    // Complete the oldest pending operation; a request without error yields a new
    // ScriptedReviewInfo (returned), otherwise nullptr. Throws std::logic_error when none is
    // pending.
    ReviewInfoRef CompleteRequest(int errorCode);
    void CompleteLaunch(int errorCode);

  private:
    friend class ScriptedReviewClient;
    friend class ScriptedReviewService;
    int clientsCreated_ = 0;
    int requests_ = 0;
    int infosMade_ = 0;
    std::vector<ReviewInfoRef> launches_;
    std::deque<std::shared_ptr<engine::PendingResult<ReviewInfoRef>>> pendingRequests_;
    std::deque<std::shared_ptr<engine::PendingResult<NoResult>>> pendingLaunches_;
};

class ScriptedReviewClient : public ReviewClient {
  public:
    explicit ScriptedReviewClient(std::shared_ptr<ReviewScript> script)
        : script_(std::move(script)) {}
    std::shared_ptr<engine::PendingResult<ReviewInfoRef>> RequestReviewInfo() override;
    std::shared_ptr<engine::PendingResult<NoResult>> LaunchReviewFlow(ReviewInfoRef info) override;

  private:
    std::shared_ptr<ReviewScript> script_;
};

class ScriptedReviewService : public ReviewService {
  public:
    explicit ScriptedReviewService(
        std::shared_ptr<ReviewScript> script = std::make_shared<ReviewScript>())
        : script_(std::move(script)) {}
    std::unique_ptr<ReviewClient> CreateClient() override;
    const std::shared_ptr<ReviewScript>& script() const { return script_; }

  private:
    std::shared_ptr<ReviewScript> script_;
};

}  // namespace wordloop
