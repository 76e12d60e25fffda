#pragma once
// A front end without a window: a fixed portrait screen, the last presented frame kept for
// inspection, and a recording mixer.
#include <cstdint>

#include "platform/engine/FrontEnd.h"
#include "platform/headless/HeadlessMixer.h"

namespace engine {

class HeadlessFrontEnd : public FrontEnd {
  public:
    // The canvas exactly: one screen pixel per canvas unit.
    static constexpr Vec2 kDefaultScreen{kCanvasWidth, kCanvasHeight};

    Vec2 ScreenSize() const override { return screen_; }
    void Present(const DrawList& frame) override {
        lastFrame_ = frame;
        ++presentedFrames_;
    }
    HeadlessMixer& mixer() override { return mixer_; }

    // Tests of letterboxing may pretend another screen.
    void SetScreenSize(Vec2 size) { screen_ = size; }
    const DrawList& lastFrame() const { return lastFrame_; }
    int64_t presentedFrames() const { return presentedFrames_; }

  private:
    Vec2 screen_ = kDefaultScreen;
    DrawList lastFrame_;
    int64_t presentedFrames_ = 0;
    HeadlessMixer mixer_;
};

}  // namespace engine
