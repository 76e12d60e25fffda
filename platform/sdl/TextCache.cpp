#include "platform/sdl/TextCache.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

namespace engine::sdl {
namespace {

constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 1024;
// Open fonts kept; a resize walks through many sizes, so the set is renewed now and then.
constexpr std::size_t kMaxFonts = 48;

}  // namespace

std::size_t TextCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>()(k.text);
    h = h * 1000003u ^ std::hash<int>()(k.size);
    h = h * 1000003u ^ std::hash<int>()(k.maxWidth);
    h = h * 1000003u ^ std::hash<int>()(k.outline);
    return h * 2u + (k.bold ? 1u : 0u);
}

TextCache::TextCache(SDL_Renderer* renderer, FoundFont font)
    : renderer_(renderer), font_(std::move(font)) {
    // Fail now, not at the first label, when the files are unusable.
    if (Font(32, true) == nullptr) {
        throw std::runtime_error("cannot open the font '" + font_.boldPath +
                                 "': " + TTF_GetError());
    }
}

TTF_Font* TextCache::Font(int pixelSize, bool bold, int outlinePx) {
    const auto key = std::make_tuple(pixelSize, bold, outlinePx);
    if (const auto it = fonts_.find(key); it != fonts_.end()) {
        return it->second.get();
    }
    if (fonts_.size() >= kMaxFonts) {
        fonts_.clear();  // the textures made with them stay valid
    }
    FontHandle font(TTF_OpenFont((bold ? font_.boldPath : font_.regularPath).c_str(), pixelSize));
    if (!font) {
        return nullptr;
    }
    TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    // An outline is set once on a font of its own: changing it empties the font's glyph cache.
    TTF_SetFontOutline(font.get(), outlinePx);
    return fonts_.emplace(key, std::move(font)).first->second.get();
}

int TextCache::Width(const std::string& text, int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    int w = 0;
    int h = 0;
    if (font == nullptr || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) {
        return 0;
    }
    return w;
}

int TextCache::FittedSize(const std::string& text, int pixelSize, bool bold, int maxWidth) {
    int size = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    if (maxWidth <= 0) {
        return size;
    }
    const int w = Width(text, size, bold);
    if (w <= maxWidth) {
        return size;
    }
    // Near the size where it fits, then down by whole pixels: hinting keeps widths from
    // scaling exactly with the size.
    size = std::max(kMinPixelSize, size * maxWidth / w);
    while (size > kMinPixelSize && Width(text, size, bold) > maxWidth) {
        --size;
    }
    return size;
}

const TextTexture* TextCache::Get(const std::string& text, int pixelSize, bool bold, int maxWidth,
                                  int outlinePx) {
    if (text.empty()) {
        return nullptr;
    }
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    outlinePx = std::clamp(outlinePx, 0, pixelSize);
    Key key{text, pixelSize, bold, maxWidth, outlinePx};
    if (const auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    const int size = FittedSize(text, pixelSize, bold, maxWidth);
    TTF_Font* font = Font(size, bold);
    if (font == nullptr) {
        return nullptr;
    }
    const SDL_Color white{255, 255, 255, 255};
    const SurfaceHandle surface(TTF_RenderUTF8_Blended(font, text.c_str(), white));
    if (!surface) {
        return nullptr;  // e.g. only blanks: nothing to see
    }
    TextTexture entry;
    entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!entry.texture) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    entry.pixelSize = size;
    entry.width = surface->w;
    entry.height = surface->h;
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int capHeight = 0;
    int advance = 0;
    if (TTF_GlyphMetrics(font, 'H', &minX, &maxX, &minY, &capHeight, &advance) != 0) {
        capHeight = TTF_FontAscent(font) * 7 / 10;
    }
    entry.capMiddle = static_cast<float>(TTF_FontAscent(font)) - static_cast<float>(capHeight) / 2;
    // Last: opening the outlined font may close `font` (the open fonts are renewed now and then).
    if (outlinePx > 0) {
        TTF_Font* outlined = Font(size, bold, outlinePx);
        const SurfaceHandle grown(
            outlined != nullptr ? TTF_RenderUTF8_Blended(outlined, text.c_str(), white) : nullptr);
        if (grown) {
            entry.outline.reset(SDL_CreateTextureFromSurface(renderer_, grown.get()));
        }
        if (entry.outline) {
            SDL_SetTextureBlendMode(entry.outline.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(entry.outline.get(), SDL_ScaleModeLinear);
            entry.outlineWidth = grown->w;
            entry.outlineHeight = grown->h;
            // SDL_ttf grows the outlined line by the outline on every side.
            entry.outlineLeft = (grown->w - surface->w) / 2;
            entry.outlineTop = (grown->h - surface->h) / 2;
        }
    }
    entry.lastUsed = frame_;
    return &entries_.emplace(std::move(key), std::move(entry)).first->second;
}

void TextCache::EndFrame() {
    ++frame_;
    if (entries_.size() <= kMaxEntries) {
        return;
    }
    std::vector<std::pair<int64_t, const Key*>> order;
    for (const auto& [key, entry] : entries_) {
        if (entry.lastUsed < frame_ - 1) {
            order.emplace_back(entry.lastUsed, &key);
        }
    }
    std::sort(order.begin(), order.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::size_t drop = std::min(order.size(), entries_.size() - kMaxEntries / 2);
    std::vector<Key> victims;
    for (std::size_t i = 0; i < drop; ++i) {
        victims.push_back(*order[i].second);
    }
    for (const Key& k : victims) {
        entries_.erase(k);
    }
}

}  // namespace engine::sdl
