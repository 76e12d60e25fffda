#pragma once
// Text rendered by SDL_ttf at the pixel size it is shown, in white (the draw tints it), one
// texture per string, size, weight, width and outline, kept while in use. An outlined text has a
// second texture: the letters grown by the outline, drawn under the letters in another colour.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/sdl/FontLocator.h"
#include "platform/sdl/SdlHandles.h"

namespace engine::sdl {

struct TextTexture {
    TextureHandle texture;
    int pixelSize = 0;  // the size the letters were drawn at, after any shrinking
    int width = 0;
    int height = 0;
    // The outline: its texture (null without one) and where the letters sit inside it.
    TextureHandle outline;
    int outlineWidth = 0;
    int outlineHeight = 0;
    int outlineLeft = 0;  // from the outline texture's left to the letters' texture's left
    int outlineTop = 0;
    // From the texture's top to the middle of a capital letter: text is centred on this, so
    // capitals sit in the middle of their box.
    float capMiddle = 0.0f;
    int64_t lastUsed = 0;
};

class TextCache {
  public:
    static constexpr std::size_t kMaxEntries = 1024;

    // Throws std::runtime_error when the font files cannot be opened.
    TextCache(SDL_Renderer* renderer, FoundFont font);

    // `text` at `pixelSize`, shrunk until its letters fit `maxWidth` pixels (0: no limit), with
    // an outline of `outlinePx` around them (the caller leaves room for it); nullptr when there
    // is nothing to draw.
    const TextTexture* Get(const std::string& text, int pixelSize, bool bold, int maxWidth,
                           int outlinePx = 0);
    // The pixel size Get draws at: `pixelSize`, or smaller until the letters fit `maxWidth`.
    int FittedSize(const std::string& text, int pixelSize, bool bold, int maxWidth);
    void EndFrame();
    void Clear() { entries_.clear(); }

  private:
    TTF_Font* Font(int pixelSize, bool bold, int outlinePx = 0);
    int Width(const std::string& text, int pixelSize, bool bold);

    struct Key {
        std::string text;
        int size;
        bool bold;
        int maxWidth;
        int outline;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    SDL_Renderer* renderer_;
    FoundFont font_;
    std::map<std::tuple<int, bool, int>, FontHandle> fonts_;
    std::unordered_map<Key, TextTexture, KeyHash> entries_;
    int64_t frame_ = 0;
};

}  // namespace engine::sdl
