#include "platform/sdl/SpriteCache.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/engine/Bleed.h"
#include "platform/raster/SpriteRaster.h"

namespace engine::sdl {
namespace {

// Big plain rectangles (backgrounds, dim layers) are filled row by row: running the full
// rasteriser over every pixel of them would cost time on every resize for nothing. They are
// still made one texel per pixel, never stretched: a stretched copy clipped to a repaint
// region samples differently from the whole copy, and unscaled copies are the cheaper ones.
constexpr float kPlainArea = 256.0f * 256.0f;

TextureHandle Upload(SDL_Renderer* renderer, int w, int h, const uint8_t* rgba) {
    TextureHandle t(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h));
    if (!t) {
        return t;
    }
    SDL_UpdateTexture(t.get(), nullptr, rgba, w * 4);
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    return t;
}

}  // namespace

std::size_t SpriteCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>()(k.sprite);
    for (const int v : {k.w4, k.h4, k.ppu}) {
        h = h * 1000003u ^ std::hash<int>()(v);
    }
    return h;
}

const SpriteTexture* SpriteCache::Get(const SpriteRef& sprite, float w, float h, float ppu,
                                      bool rowsWillDo) {
    if (sprite == nullptr || !std::isfinite(w) || !std::isfinite(h) || w < 0.5f || h < 0.5f) {
        return nullptr;
    }
    const bool plain = IsPlainRect(*sprite) && w * h >= kPlainArea;
    const bool rows = rowsWillDo && plain && sprite->top.a == 255 && sprite->bottom.a == 255;
    const Key key{sprite.get(), static_cast<int>(std::lround(w * 4.0f)),
                  static_cast<int>(std::lround(h * 4.0f)),
                  static_cast<int>(std::lround(ppu * 1000.0f)), rows};
    if (const auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    SpriteTexture entry;
    entry.keep = sprite;
    entry.lastUsed = frame_;
    if (rows) {
        // Every texel of a row has the row's colour: one column holds them all.
        raster::SpriteImage column =
            raster::FillGradient(*sprite, 1, static_cast<int>(std::ceil(h)));
        entry.rows = std::move(column.rgba);
        entry.width = static_cast<int>(std::ceil(w));
        entry.height = column.height;
        entry.opaque = true;
        entry.bytes = entry.rows.size();
        bytes_ += entry.bytes;
        return &entries_.emplace(key, std::move(entry)).first->second;
    }
    const raster::SpriteImage img =
        plain ? raster::FillGradient(*sprite, static_cast<int>(std::ceil(w)),
                                     static_cast<int>(std::ceil(h)))
              : raster::RasterizeSprite(*sprite, w, h, ppu);
    if (img.width == 0) {
        return nullptr;
    }
    entry.texture = Upload(renderer_, img.width, img.height, img.rgba.data());
    entry.width = img.width;
    entry.height = img.height;
    entry.boxLeft = img.boxLeft;
    entry.boxTop = img.boxTop;
    entry.opaque = plain && sprite->top.a == 255 && sprite->bottom.a == 255;
    if (!entry.texture) {
        return nullptr;
    }
    entry.bytes = static_cast<std::size_t>(entry.width) * entry.height * 4;
    bytes_ += entry.bytes;
    return &entries_.emplace(key, std::move(entry)).first->second;
}

void SpriteCache::EndFrame() {
    ++frame_;
    if (bytes_ <= kBudgetBytes) {
        return;
    }
    // Oldest first, never what the frame just drew.
    std::vector<std::pair<int64_t, Key>> order;
    order.reserve(entries_.size());
    for (const auto& [key, entry] : entries_) {
        if (entry.lastUsed < frame_ - 1) {
            order.emplace_back(entry.lastUsed, key);
        }
    }
    std::sort(order.begin(), order.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [used, key] : order) {
        if (bytes_ <= kBudgetBytes / 2) {
            break;
        }
        const auto it = entries_.find(key);
        bytes_ -= it->second.bytes;
        entries_.erase(it);
    }
}

}  // namespace engine::sdl
