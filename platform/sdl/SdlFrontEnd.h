#pragma once
// The engine's front end in a desktop window: the screen is the window's drawable in real
// pixels; a frame is drawn and presented only when its draw list differs from the one on
// screen (or the window needs repainting), so an idle scene costs next to nothing; where the
// window keeps its pixels, only the part that changed is repainted.
#include <cstdint>
#include <string>

#include "platform/engine/FrontEnd.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/sdl/SdlMixer.h"

namespace engine::sdl {

class SdlFrontEnd : public FrontEnd {
  public:
    // Throws std::runtime_error when the font cannot be opened.
    SdlFrontEnd(SDL_Renderer* renderer, FoundFont font, SdlMixer& mixer);

    Vec2 ScreenSize() const override;
    void Present(const DrawList& frame) override;
    SdlMixer& mixer() override { return mixer_; }
    bool restsWhenStill() const override { return true; }

    // The next frame is drawn even if unchanged (window exposed, resized, device reset).
    void Invalidate() { dirty_ = true; }
    // The next `frames` frames are drawn whole: the window system may swap the window's pixels
    // some frames after a request (a fullscreen toggle without a window manager sends no
    // event that says so).
    void RepaintWholeFrames(int frames) { wholeFrames_ = frames; }
    bool owesWholeFrames() const { return wholeFrames_ > 0; }
    void ForgetTextures();
    // A PNG of the frame now on screen.
    bool Screenshot(const std::string& path, std::string& error);

    int64_t presentedFrames() const { return presented_; }
    int64_t drawnFrames() const { return drawn_; }

  private:
    void PresentChanges();

    SDL_Renderer* renderer_;
    FrameRenderer frameRenderer_;
    SdlMixer& mixer_;
    DrawList shown_;
    // shown_ is the frame of the last Present call (not one skipped while minimised), so the
    // engine's word that a frame repeats the last one spares comparing them.
    bool shownIsLast_ = false;
    int shownWidth_ = 0;
    int shownHeight_ = 0;
    bool dirty_ = true;
    int wholeFrames_ = 0;
    bool keepsPixels_ = false;  // the target holds the last frame: repaint only changes
    int64_t presented_ = 0;
    int64_t drawn_ = 0;
};

}  // namespace engine::sdl
