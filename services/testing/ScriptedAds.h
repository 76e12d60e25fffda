#pragma once
// An advertising service for tests: records every call and answers readiness as told.
#include <string>
#include <vector>

#include "services/AdsService.h"

namespace wordloop {

class ScriptedAdsService : public AdsService {
  public:
    struct InitializeCall {
        std::string gameId;
        bool testMode = false;
    };

    void Initialize(const std::string& gameId, bool testMode) override {
        initializeCalls_.push_back({gameId, testMode});
    }
    bool IsReady(const std::string& placementId) override {
        readyQueries_.push_back(placementId);
        return ready_;
    }
    void Show() override { ++showCalls_; }

    void SetReady(bool ready) { ready_ = ready; }
    const std::vector<InitializeCall>& initializeCalls() const { return initializeCalls_; }
    // The placement named in each readiness question, in order.
    const std::vector<std::string>& readyQueries() const { return readyQueries_; }
    int showCalls() const { return showCalls_; }

  private:
    bool ready_ = true;
    std::vector<InitializeCall> initializeCalls_;
    std::vector<std::string> readyQueries_;
    int showCalls_ = 0;
};

}  // namespace wordloop
