#pragma once
// The page's pictures of sprites: each sprite rasterised (by the rasteriser the desktop uses)
// at the size and scale it is shown, in the colour it is tinted, handed to the page once and
// then drawn by id. Pictures not drawn lately go when they fill more than the budget.
#include <cstdint>
#include <unordered_map>

#include "platform/engine/Math.h"
#include "platform/engine/Sprite.h"
#include "platform/raster/SpriteRaster.h"

namespace engine::web {

// Where the pictures go: the page's canvas, or a test's record of it.
class PictureSink {
  public:
    virtual ~PictureSink() = default;
    // The page keeps `image`'s pixels under `id` until told to forget it.
    virtual void Define(int id, const raster::SpriteImage& image) = 0;
    virtual void Forget(int id) = 0;
};

// A picture as the page draws it: its pixels stretched to `drawWidth` x `drawHeight` device
// pixels (the same as the pixels' size but for a plain rectangle's strip), the shape's box at
// (boxLeft, boxTop) in it.
struct SpritePicture {
    int id = 0;
    float drawWidth = 0.0f;
    float drawHeight = 0.0f;
    float boxLeft = 0.0f;
    float boxTop = 0.0f;
    SpriteRef keep;  // the key's address stays this sprite's while the picture lives
    int64_t lastUsed = 0;
    std::size_t bytes = 0;
};

class SpritePictures {
  public:
    // Pictures kept beyond this are dropped, those not drawn in the last frame.
    static constexpr std::size_t kBudgetBytes = 64u << 20;
    // Plain rectangles this big (backgrounds, dim layers) are one column of pixels stretched
    // sideways: the page draws them that way at no visible cost, and a whole screen's worth of
    // pixels would take time to make and hand over on every resize.
    static constexpr float kStripArea = 256.0f * 256.0f;

    explicit SpritePictures(PictureSink& sink) : sink_(sink) {}

    // The picture of `sprite` for a box of w x h device pixels at `pixelsPerUnit`, its colours
    // multiplied by `tint`'s (its alpha is the page's to apply); nullptr when there is nothing
    // to see (no sprite, a box under half a pixel, a size that is not finite).
    const SpritePicture* Get(const SpriteRef& sprite, float w, float h, float pixelsPerUnit,
                             const Color& tint);
    // Call once per drawn frame, after drawing.
    void EndFrame();
    // Forgets every picture (the page is told).
    void Clear();
    std::size_t size() const { return entries_.size(); }
    std::size_t bytes() const { return bytes_; }

  private:
    struct Key {
        const Sprite* sprite;
        int w4;  // quarter pixels: sub-pixel size changes share a picture
        int h4;
        int ppu;
        uint32_t tint;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };

    PictureSink& sink_;
    std::unordered_map<Key, SpritePicture, KeyHash> entries_;
    std::size_t bytes_ = 0;
    int64_t frame_ = 0;
    int nextId_ = 0;
};

}  // namespace engine::web
