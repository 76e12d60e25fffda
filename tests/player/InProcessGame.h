#pragma once
// The whole application (menu first, local ads and review) on the headless front end inside the
// test process, driven through the same automation interpreter as `wordloop --headless`.
#include <cstddef>
#include <memory>
#include <string>

#include "app/AutomationRunner.h"
#include "platform/engine/Prefs.h"
#include "platform/headless/HeadlessHarness.h"
#include "tests/player/GameDriver.h"

namespace wordloop::player {

class InProcessGame final : public GameDriver {
  public:
    explicit InProcessGame(std::unique_ptr<engine::PrefsStore> prefs);

    std::string Run(const std::string& line) override;

    engine::HeadlessHarness& harness() { return harness_; }
    engine::Engine& engine() { return harness_.engine(); }
    bool running() const { return harness_.running(); }
    // Drops the mixer's record of what it played. Only between a dump and the next command:
    // nothing unheard is lost.
    void ForgetHeardSounds();

  private:
    std::vector<std::string> TakeOneShots();

    engine::HeadlessHarness harness_;
    automation::ScriptRunner runner_;
};

}  // namespace wordloop::player
