#pragma once
// Draws a frame's draw list on an SDL renderer of any size: the portrait canvas scaled to fit
// and centred, every sprite and text rasterised at the real scale. Full-canvas backgrounds and
// dim layers reach into the letterbox bars so the bars never show as stripes.
#include "platform/engine/FrontEnd.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"

namespace engine::sdl {

class FrameRenderer {
  public:
    // Throws std::runtime_error when the font cannot be opened.
    FrameRenderer(SDL_Renderer* renderer, FoundFont font);

    // Clears and draws the whole frame into the renderer's current target (no present).
    void Draw(const DrawList& frame, int pixelWidth, int pixelHeight);
    // After a device reset textures are gone: make them again on demand.
    void ForgetTextures();

  private:
    void DrawSprite(const DrawCommand& c, SDL_FPoint centre, float w, float h, float scale);
    void DrawText(const DrawCommand& c, SDL_FPoint centre, float w, float scale);
    bool Bleeds(const DrawCommand& c) const;
    bool CoversWindow(const DrawCommand& c) const;

    SDL_Renderer* renderer_;
    SpriteCache sprites_;
    TextCache text_;
    SpriteRef plain_;  // what a sprite-less image draws: a white rectangle, tinted
};

}  // namespace engine::sdl
