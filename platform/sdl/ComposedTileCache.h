#pragma once
// Turned tiles and the letters on them, each pair made into one picture at rest so that each
// frame turns one picture instead of two. A picture lives while it is drawn: one not drawn in a
// frame goes, since the textures it was made from may go too.
//
// The pictures are turned here rather than by SDL: its software renderer builds, clears and
// frees a whole turned surface on every turned draw, and that was most of what the menu's
// swinging title cost.
#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "platform/engine/Math.h"
#include "platform/engine/TurnedPicture.h"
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

    // A tile with its letter on it (untinted: the colours are in it), as pixels of ours, or
    // as a texture when the renderer would not hand its pixels back.
    struct Composed {
        TextureHandle texture;  // null while `picture` stands in for it
        std::optional<TurnedPicture> picture;
        // The last turn drawn, kept while the tile stands still between frames.
        TextureHandle turned;
        int turnedWidth = 0;
        int turnedHeight = 0;
        std::optional<std::array<float, 5>> turnedAs;
        ScreenRect turnedBox;
        int64_t lastUsed = 0;
    };

    explicit ComposedTileCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    // The letter drawn on the tile, as one picture of the tile's size. nullptr when the
    // letter is not wholly on the tile's picture or the renderer refused.
    Composed* Compose(const Part& tile, const Part& letter);
    // Draws the picture with its top left at dst's, turned clockwise by `angleDegrees` about
    // `pivot` (from dst's top left), blended over what is there. False when it has no pixels
    // of ours or the renderer refused: then it is for SDL to turn its texture.
    bool DrawTurned(Composed& c, const SDL_FRect& dst, SDL_FPoint pivot, float angleDegrees);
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
    SDL_Renderer* renderer_;
    std::unordered_map<Key, Composed, KeyHash> entries_;
    int64_t frame_ = 0;
};

}  // namespace engine::sdl
