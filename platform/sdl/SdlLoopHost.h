#pragma once
// The desktop loop's view of SDL: the steady clock, the event queue and its waits.
#include <SDL.h>

#include <optional>

#include "platform/sdl/FrameLoop.h"

namespace engine::sdl {

class DesktopInput;
class DesktopWindow;

class SdlLoopHost : public LoopHost {
  public:
    SdlLoopHost(DesktopInput& input, DesktopWindow& window) : input_(input), window_(window) {}

    double Now() override;
    bool Pump() override;
    void Sleep(double seconds) override;
    void WaitForInput(double seconds) override;
    void ApplyPolicy() override;

  private:
    DesktopInput& input_;
    DesktopWindow& window_;
    std::optional<SDL_Event> waited_;  // the event that ended a wait, handled first
};

}  // namespace engine::sdl
