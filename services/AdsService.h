#pragma once
// The platform's interstitial advertising service, as the game calls it. Implementations live
// above the game (the app's local one) or beside the tests (services/testing).
#include <string>

namespace wordloop {

class AdsService {
  public:
    virtual ~AdsService() = default;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsReady(const std::string& placementId) = 0;
    // Shows the default placement; no result, no callback.
    virtual void Show() = 0;
};

}  // namespace wordloop
