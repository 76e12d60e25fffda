#pragma once
// The browser front end: draws each frame's draw list on the page's 2D canvas, which fills the
// viewport in device pixels, with the portrait canvas letterboxed inside; plays audio through
// WebMixer. Sprites reach the page as pictures made here, at the size they are shown. The
// canvas keeps its pixels between frames, so a frame repaints only the regions that changed.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Damage.h"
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
    // The regions the last drawn frame repainted, in device pixels (the whole canvas when it
    // was drawn whole).
    const std::vector<ScreenRect>& repainted() const { return repainted_; }

  private:
    // A command where the canvas shows it: its picture (sprites) and the pixels it can touch.
    struct Placed {
        const SpritePicture* picture = nullptr;
        float x = 0.0f;
        float y = 0.0f;
        float cx = 0.0f;
        float cy = 0.0f;
        ScreenRect bounds;
        bool drawn = false;  // something to draw
    };
    // Where each command lands on the canvas, fitted as `fit` says (its top `offsetTop` pixels
    // down).
    std::vector<Placed> Place(const DrawList& frame, Vec2 screen, const CanvasFit& fit,
                              float offsetTop);
    void Paint(const DrawList& frame, const std::vector<Placed>& placed, const ScreenRect& area);

    CanvasPictures canvas_;
    SpritePictures pictures_{canvas_};
    SpriteRef plain_;  // what a sprite-less image draws: a white rectangle, tinted
    Vec2 shownScreen_;
    DrawList shown_;                       // the frame the canvas holds
    std::vector<ScreenRect> shownBounds_;  // its commands' pixels, by index
    std::vector<ScreenRect> repainted_;
    int64_t presentedFrames_ = 0;
    WebMixer mixer_;
};

}  // namespace engine::web
