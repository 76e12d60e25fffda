#pragma once
// Turned tiles and the letters on them, each pair made into one picture at rest so that each
// frame turns one texture instead of two. A picture lives while it is drawn: one not drawn in a
// frame goes, since the textures it was made from may go too.
#include <cstdint>
#include <unordered_map>

#include "platform/engine/Math.h"
#include "platform/sdl/SdlHandles.h"

namespace engine::sdl {

class ComposedTileCache {
  public:
    // One texture as it lands on the target, upright: where, and in what colour.
    struct Part {
        SDL_Texture* texture = nullptr;
        SDL_FRect dst{};
        Color color;
    };

    explicit ComposedTileCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    // The letter drawn on the tile, as one texture of the tile's size (untinted: the colours
    // are in it). nullptr when the letter is not wholly on the tile's picture or the renderer
    // refused.
    SDL_Texture* Compose(const Part& tile, const Part& letter);
    // Call once per drawn frame, after drawing: drops the pictures the frame did not use.
    void EndFrame();
    void Clear() { entries_.clear(); }

  private:
    struct Key {
        SDL_Texture* tile;
        SDL_Texture* letter;
        int dx4;  // the letter's place on the tile, in quarter pixels
        int dy4;
        uint32_t tileTint;
        uint32_t letterTint;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        TextureHandle texture;
        int64_t lastUsed = 0;
    };

    SDL_Renderer* renderer_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    int64_t frame_ = 0;
};

}  // namespace engine::sdl
