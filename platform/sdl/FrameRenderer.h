#pragma once
// Draws a frame's draw list on an SDL renderer of any size: the portrait canvas scaled to fit
// and centred, every sprite and text rasterised at the real scale. Full-canvas backgrounds and
// dim layers reach into the letterbox bars so the bars never show as stripes.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/FrontEnd.h"
#include "platform/sdl/ComposedTileCache.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextExtent.h"

namespace engine::sdl {

class FrameRenderer {
  public:
    // Throws std::runtime_error when the font cannot be opened.
    FrameRenderer(SDL_Renderer* renderer, FoundFont font);

    // Clears and draws the whole frame into the renderer's current target (no present).
    void Draw(const DrawList& frame, int pixelWidth, int pixelHeight);
    // Repaints only where `frame` differs from the frame this renderer drew last, at the same
    // size, into a target that still holds that frame. Returns the repainted pixels (empty
    // when nothing changed). The result is the same as Draw(frame, ...).
    SDL_Rect DrawChanges(const DrawList& frame, int pixelWidth, int pixelHeight);
    // The rectangles the last Draw or DrawChanges repainted (none when nothing changed).
    const std::vector<SDL_Rect>& repainted() const { return repainted_; }
    // After a device reset textures are gone: make them again on demand.
    void ForgetTextures();

    // Where a text command's letters land at this target size, as Draw places them; nullopt
    // for a command that draws nothing (not a text, or no letters).
    std::optional<TextExtent> MeasureText(const DrawCommand& c, int pixelWidth, int pixelHeight);

  private:
    // One command as it lands on the target: its texture, where, and the pixels it touches.
    struct Placed {
        SDL_Texture* texture = nullptr;
        SDL_FRect dst{};
        SDL_FPoint pivot{};
        float angle = 0.0f;
        Color color;
        bool opaque = false;  // covers what is under it: a plain copy, no blending
        SDL_Rect bounds{};
        // Drawn first, in its own colour: a text's outline (null without one).
        SDL_Texture* under = nullptr;
        SDL_FRect underDst{};
        SDL_FPoint underPivot{};
        Color underColor;
        int textSize = 0;         // a text's pixel size, once fitted
        bool inPrevious = false;  // drawn already, as part of the command before it
        // A big opaque plain rectangle's colour a row (RGBA), filled instead of copied.
        const std::vector<uint8_t>* rows = nullptr;
        // A turned tile with its letter, drawn by the cache that made it.
        ComposedTileCache::Composed* composed = nullptr;
    };
    std::vector<std::optional<Placed>> Place(const DrawList& frame, int pixelWidth,
                                             int pixelHeight);
    // Fills the part of `p`, a rectangle given by rows, that lies in `area`.
    void FillRows(const Placed& p, const SDL_Rect& area);
    std::optional<Placed> PlaceSprite(const DrawCommand& c, SDL_FPoint centre, float w, float h,
                                      float scale);
    std::optional<Placed> PlaceText(const DrawCommand& c, SDL_FPoint centre, float w, float scale);
    void ComposeTurnedTiles(const DrawList& frame, std::vector<std::optional<Placed>>& placed);
    void Paint(const DrawList& frame, const std::vector<std::optional<Placed>>& placed,
               const SDL_Rect* region, int pixelWidth, int pixelHeight);
    void Remember(const DrawList& frame, std::vector<std::optional<Placed>> placed, int w, int h);
    static std::vector<SDL_Rect> Regions(const std::vector<SDL_Rect>& rects);
    static bool CoversWindow(const DrawCommand& c);

    SDL_Renderer* renderer_;
    SpriteCache sprites_;
    TextCache text_;
    ComposedTileCache composed_;
    SpriteRef plain_;  // what a sprite-less image draws: a white rectangle, tinted
    // The frame drawn last, what each of its commands touched, and at what size.
    DrawList drawn_;
    std::vector<SDL_Rect> drawnBounds_;
    int drawnWidth_ = 0;
    int drawnHeight_ = 0;
    bool haveDrawn_ = false;
    std::vector<SDL_Rect> repainted_;
};

}  // namespace engine::sdl
