#pragma once
// A front end without a window: a fixed portrait screen and a recording mixer. It keeps no copy
// of the frames it is handed: what it was last handed is the engine's lastDrawList().
#include <cstdint>

#include "platform/engine/FrontEnd.h"
#include "platform/headless/HeadlessMixer.h"

namespace engine {

class HeadlessFrontEnd : public FrontEnd {
  public:
    // The canvas exactly: one screen pixel per canvas unit.
    static constexpr Vec2 kDefaultScreen{kCanvasWidth, kCanvasHeight};

    Vec2 ScreenSize() const override { return screen_; }
    void Present(const DrawList&) override { ++presentedFrames_; }
    HeadlessMixer& mixer() override { return mixer_; }
    bool restsWhenStill() const override { return restsWhenStill_; }

    // Tests of letterboxing may pretend another screen.
    void SetScreenSize(Vec2 size) { screen_ = size; }
    // Tests of a loop that sleeps while nothing changes ask for the picture to be tracked.
    void SetRestsWhenStill(bool rests) { restsWhenStill_ = rests; }
    int64_t presentedFrames() const { return presentedFrames_; }

  private:
    Vec2 screen_ = kDefaultScreen;
    bool restsWhenStill_ = false;
    int64_t presentedFrames_ = 0;
    HeadlessMixer mixer_;
};

}  // namespace engine
