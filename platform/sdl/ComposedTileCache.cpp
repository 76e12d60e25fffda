#include "platform/sdl/ComposedTileCache.h"

#include <cmath>
#include <functional>

#include "platform/sdl/TextureTint.h"

namespace engine::sdl {

std::size_t ComposedTileCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>{}(k.tile);
    const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<const void*>{}(k.letter));
    mix(static_cast<std::size_t>(k.dx4) * 31 + static_cast<std::size_t>(k.dy4));
    mix(k.tileTint);
    mix(k.letterTint);
    return h;
}

SDL_Texture* ComposedTileCache::Compose(const Part& tile, const Part& letter) {
    const float dx = letter.dst.x - tile.dst.x;
    const float dy = letter.dst.y - tile.dst.y;
    // Only a letter wholly on the tile's picture: nothing of it may be cut off.
    if (dx < 0.0f || dy < 0.0f || dx + letter.dst.w > tile.dst.w ||
        dy + letter.dst.h > tile.dst.h) {
        return nullptr;
    }
    const Key key{tile.texture,
                  letter.texture,
                  static_cast<int>(std::lround(dx * 4.0f)),
                  static_cast<int>(std::lround(dy * 4.0f)),
                  Packed(tile.color),
                  Packed(letter.color)};
    if (const auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture.get();
    }
    const int w = static_cast<int>(tile.dst.w);
    const int h = static_cast<int>(tile.dst.h);
    TextureHandle texture(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    if (!texture) {
        return nullptr;
    }
    SDL_Texture* const previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, texture.get()) != 0) {
        return nullptr;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    Tint(tile.texture, tile.color);
    SDL_SetTextureBlendMode(tile.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, tile.texture, nullptr, nullptr);
    Tint(letter.texture, letter.color);
    SDL_SetTextureBlendMode(letter.texture, SDL_BLENDMODE_BLEND);
    const SDL_FRect at{dx, dy, letter.dst.w, letter.dst.h};
    SDL_RenderCopyF(renderer_, letter.texture, nullptr, &at);
    SDL_SetRenderTarget(renderer_, previous);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);  // turned smoothly, as its parts
    Entry entry;
    entry.texture = std::move(texture);
    entry.lastUsed = frame_;
    return entries_.emplace(key, std::move(entry)).first->second.texture.get();
}

void ComposedTileCache::EndFrame() {
    std::erase_if(entries_, [this](const auto& e) { return e.second.lastUsed < frame_; });
    ++frame_;
}

}  // namespace engine::sdl
