#pragma once
// The interstitial advertising service on platforms without an ad network: a house card of the
// game's own. It is ready one second of game time after initialisation and again one second
// after each card is closed; a card covers everything, takes all pointer input, and can be
// closed ("InterstitialCloseButton") once it has been up for two seconds. It never touches the
// game's state or stored preferences.
#include <memory>
#include <string>

#include "services/AdsService.h"

namespace wordloop {

class LocalAdsService : public AdsService {
  public:
    static constexpr const char* kPlacement = "InterstitialBetweenLevels";
    static constexpr double kReadyDelaySeconds = 1.0;
    static constexpr double kCloseDelaySeconds = 2.0;
    static constexpr int kSortOrder = 1000;  // above every scene root

    // What the service has seen, shared with the card it puts up (which may outlive neither
    // the service nor the engine, whichever goes first).
    struct State {
        bool initialized = false;
        double readyAt = 0.0;  // game time
        bool showing = false;
        int initializeCalls = 0;
        int shows = 0;
    };

    LocalAdsService();

    void Initialize(const std::string& gameId, bool testMode) override;
    // Only the game's one placement exists here.
    bool IsReady(const std::string& placementId) override;
    // Puts the card up when an advertisement is ready; otherwise there is nothing to show.
    void Show() override;

    int initializeCalls() const { return state_->initializeCalls; }
    int shows() const { return state_->shows; }
    bool showing() const { return state_->showing; }
    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }

  private:
    std::shared_ptr<State> state_;
    std::string gameId_;
    bool testMode_ = true;
};

}  // namespace wordloop
