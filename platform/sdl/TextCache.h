#pragma once
// Text rendered by SDL_ttf at the pixel size it is shown, in white (the draw tints it), one
// texture per string, size and weight, kept while in use.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/sdl/FontLocator.h"
#include "platform/sdl/SdlHandles.h"

namespace engine::sdl {

struct TextTexture {
    TextureHandle texture;
    int width = 0;
    int height = 0;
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

    // `text` at `pixelSize`, shrunk to fit `maxWidth` pixels when wider; nullptr when there is
    // nothing to draw.
    const TextTexture* Get(const std::string& text, int pixelSize, bool bold, int maxWidth);
    void EndFrame();
    void Clear() { entries_.clear(); }

  private:
    TTF_Font* Font(int pixelSize, bool bold);

    struct Key {
        std::string text;
        int size;
        bool bold;
        int maxWidth;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    SDL_Renderer* renderer_;
    FoundFont font_;
    std::map<std::pair<int, bool>, FontHandle> fonts_;
    std::unordered_map<Key, TextTexture, KeyHash> entries_;
    int64_t frame_ = 0;
};

}  // namespace engine::sdl
