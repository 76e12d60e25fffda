/*
 * Joins the desktop input, the window and three caller-supplied callbacks into the LoopHost that
 * the frame loop drives. Events reach the input through Pump, including one that an earlier
 * WaitForInput took from the queue.
 */
#pragma once
// The desktop loop's view of SDL: the steady clock, the event queue and its waits.
#include <SDL.h>

#include <functional>
#include <optional>
#include <utility>

#include "platform/sdl/FrameLoop.h"

namespace engine::sdl {

class DesktopInput;
class DesktopWindow;

class SdlLoopHost : public LoopHost {
  public:
    // The input and window are held by reference and must outlive the host. Any of the callbacks
    // may be empty.
    SdlLoopHost(DesktopInput& input, DesktopWindow& window, std::function<void()> frameDone,
                std::function<void()> firstFrameShown, std::function<bool()> owesFrames = {})
        : input_(input),
          window_(window),
          frameDone_(std::move(frameDone)),
          firstFrameShown_(std::move(firstFrameShown)),
          owesFrames_(std::move(owesFrames)) {}

    double Now() override;
    bool Pump() override;
    void Sleep(double seconds) override;
    void WaitForInput(double seconds) override;
    void ApplyPolicy() override;
    void FrameDone() override {
        if (frameDone_) {
            frameDone_();
        }
    }
    void FirstFrameShown() override {
        if (firstFrameShown_) {
            firstFrameShown_();
        }
    }
    // With no callback the answer is false; the check comes first because calling an empty
    // std::function throws.
    bool OwesFrames() override { return owesFrames_ && owesFrames_(); }

  private:
    DesktopInput& input_;
    DesktopWindow& window_;
    std::function<void()> frameDone_;
    std::function<void()> firstFrameShown_;
    std::function<bool()> owesFrames_;
    std::optional<SDL_Event> waited_;  // the event that ended a wait, handled first
};

}  // namespace engine::sdl
