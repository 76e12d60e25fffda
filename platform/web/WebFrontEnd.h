#pragma once
// The browser front end: draws each frame's draw list on the page's 2D canvas, which fills the
// viewport in device pixels, with the portrait canvas letterboxed inside; plays audio through
// WebMixer.
#include <unordered_map>

#include "platform/engine/FrontEnd.h"
#include "platform/web/WebMixer.h"

namespace engine::web {

class WebFrontEnd : public FrontEnd {
  public:
    // Sprites the page knows before it forgets them all and starts again (sprites are shared
    // descriptions, so this is only reached if something keeps making new ones).
    static constexpr std::size_t kMaxSprites = 4096;

    // The canvas's size in device pixels.
    Vec2 ScreenSize() const override;
    // Draws the frame; an unchanged frame on an unchanged canvas is not drawn again.
    void Present(const DrawList& frame) override;
    WebMixer& mixer() override { return mixer_; }
    bool restsWhenStill() const override { return true; }

    int64_t presentedFrames() const { return presentedFrames_; }

  private:
    // The page's id of the sprite, defining it there the first time.
    int SpriteId(const SpriteRef& sprite);

    // Held so that no sprite's address is reused while the page knows it by that address.
    std::unordered_map<const Sprite*, std::pair<int, SpriteRef>> sprites_;
    Vec2 shownScreen_;
    int64_t presentedFrames_ = 0;
    WebMixer mixer_;
};

}  // namespace engine::web
