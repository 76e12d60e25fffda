#pragma once
// The browser front end: draws each frame's draw list on the page's 2D canvas, which fills the
// viewport in device pixels, with the portrait canvas letterboxed inside; plays audio through
// WebMixer. Sprites reach the page as pictures made here, at the size they are shown.
#include <functional>
#include <string>

#include "platform/engine/FrontEnd.h"
#include "platform/web/SpritePictures.h"
#include "platform/web/WebMixer.h"

namespace engine::web {

// The page's canvas as the pictures' home.
class CanvasPictures : public PictureSink {
  public:
    void Define(int id, const raster::SpriteImage& image) override;
    void Forget(int id) override;
};

class WebFrontEnd : public FrontEnd {
  public:
    WebFrontEnd();

    // The canvas's size in device pixels.
    Vec2 ScreenSize() const override;
    // Draws the frame; an unchanged frame on an unchanged canvas is not drawn again.
    void Present(const DrawList& frame) override;
    WebMixer& mixer() override { return mixer_; }
    bool restsWhenStill() const override { return true; }
    // The page keeps a mirror of the screen for screen readers (js/mirror.js).
    bool describesScreen() const override { return true; }
    void Describe(const ScreenDescription& description) override;
    // How the description reaches the page: as the JSON the mirror reads (the game's to say).
    std::function<std::string(const ScreenDescription&)> describedAs;

    int64_t presentedFrames() const { return presentedFrames_; }

  private:
    CanvasPictures canvas_;
    SpritePictures pictures_{canvas_};
    SpriteRef plain_;  // what a sprite-less image draws: a white rectangle, tinted
    Vec2 shownScreen_;
    int64_t presentedFrames_ = 0;
    WebMixer mixer_;
};

}  // namespace engine::web
