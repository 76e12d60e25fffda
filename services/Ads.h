#pragma once
#include <string>

namespace wordloop {

// The game's wrapper around the platform's interstitial advertising service. Without a service
// (a scene run without platform services) initialising does nothing and no placement is ever
// ready.
class Ads {
  public:
    Ads() = delete;

    // Asks the service to initialise with the game's identifier; the outcome is not awaited.
    static void Initialize();
    // Shows the default placement when "InterstitialBetweenLevels" is ready; otherwise logs
    // that no advertisement is ready and does nothing else.
    static void ShowInterstitial();

  private:
    static const std::string gameId;  // seven decimal digits, fixed in the build
};

}  // namespace wordloop
