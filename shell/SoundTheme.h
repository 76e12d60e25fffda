#pragma once
#include "platform/engine/Component.h"

namespace wordloop {

// Marks the one background-music object of the process. The first one survives every scene
// load; any later one removes its own object in its creation call, before it can play.
class SoundTheme : public engine::Component {
  public:
    void OnCreated() override;
    void OnDestroyed() override;

    // The accepted music object, or nullptr (for tools and tests; the game finds it by name).
    static const SoundTheme* Current() { return instance; }

  private:
    static SoundTheme* instance;
};

}  // namespace wordloop
