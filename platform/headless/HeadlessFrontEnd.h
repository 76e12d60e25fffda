#pragma once
// A front end without a window: a fixed portrait screen and a recording mixer. It keeps no copy
// of the frames it is handed: what it was last handed is the engine's lastDrawList().
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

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
    bool describesScreen() const override { return describesScreen_; }
    void Describe(const ScreenDescription& description) override {
        description_ = description;
        announcements_.insert(announcements_.end(), description.announcements.begin(),
                              description.announcements.end());
    }

    // Tests of letterboxing may pretend another screen.
    void SetScreenSize(Vec2 size) { screen_ = size; }
    // Tests of a loop that sleeps while nothing changes ask for the picture to be tracked.
    void SetRestsWhenStill(bool rests) { restsWhenStill_ = rests; }
    int64_t presentedFrames() const { return presentedFrames_; }
    // Tests of what a screen reader is told ask for the description.
    void SetDescribesScreen(bool describes) { describesScreen_ = describes; }
    // The last description handed over, and every announcement since the last take.
    const ScreenDescription& description() const { return description_; }
    std::vector<std::string> TakeAnnouncements() { return std::exchange(announcements_, {}); }

  private:
    Vec2 screen_ = kDefaultScreen;
    bool restsWhenStill_ = false;
    int64_t presentedFrames_ = 0;
    bool describesScreen_ = false;
    ScreenDescription description_;
    std::vector<std::string> announcements_;
    HeadlessMixer mixer_;
};

}  // namespace engine
