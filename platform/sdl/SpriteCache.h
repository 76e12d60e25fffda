#pragma once
// Sprite textures at the size they are shown: rasterised on first use at a size, reused while
// that size stays on screen, forgotten when unused for a while (a resize makes new sizes).
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/engine/Sprite.h"
#include "platform/sdl/SdlHandles.h"

namespace engine::sdl {

struct SpriteTexture {
    TextureHandle texture;  // null when `rows` stands in for it
    // A big opaque plain rectangle filled with one colour a row, top row first (RGBA bytes):
    // a texture of it the size of the window was the largest piece of memory the game held.
    std::vector<uint8_t> rows;
    int width = 0;
    int height = 0;
    float boxLeft = 0.0f;  // where the shape's box lies in the texture
    float boxTop = 0.0f;
    bool opaque = false;  // every texel fully opaque: copied without blending
    SpriteRef keep;       // the key's address stays this sprite's while cached
    int64_t lastUsed = 0;
    std::size_t bytes = 0;
};

class SpriteCache {
  public:
    // Textures kept beyond this are dropped, least recently used first.
    static constexpr std::size_t kBudgetBytes = 160u << 20;

    explicit SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    // The texture of `sprite` for a box of w x h pixels at `pixelsPerUnit`, or nullptr when it
    // cannot be made (nothing to see, or the renderer refused). `rowsWillDo`: the caller can
    // fill a big opaque plain rectangle row by row (drawn upright and untinted), so it gets
    // rows instead of a texture.
    const SpriteTexture* Get(const SpriteRef& sprite, float w, float h, float pixelsPerUnit,
                             bool rowsWillDo = false);
    // Call once per drawn frame, after drawing.
    void EndFrame();
    void Clear() {
        entries_.clear();
        bytes_ = 0;
    }
    std::size_t size() const { return entries_.size(); }

  private:
    struct Key {
        const Sprite* sprite;
        int w4;  // quarter pixels: sub-pixel size changes share a texture
        int h4;
        int ppu;
        bool rows;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<Key, SpriteTexture, KeyHash> entries_;
    std::size_t bytes_ = 0;
    int64_t frame_ = 0;
};

}  // namespace engine::sdl
