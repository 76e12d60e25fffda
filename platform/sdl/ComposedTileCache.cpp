/*
 * Merges a tile and the letter on it into one picture and keeps it for as long as each frame uses
 * it. Compose finds or builds the entry, and DrawTurned draws it at an angle from pixels read back
 * into memory. EndFrame closes the frame and drops idle entries, so a pointer from Compose must
 * not be kept past it.
 */
#include "platform/sdl/ComposedTileCache.h"

#include <cmath>
#include <functional>
#include <vector>

#include "platform/sdl/TextureTint.h"

namespace engine::sdl {

std::size_t ComposedTileCache::KeyHash::operator()(const Key& k) const {
    // Each value is stirred into the running hash, so order matters: two tints swapped between
    // tile and letter generally hash differently.
    std::size_t h = std::hash<const void*>{}(k.tile);
    const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<const void*>{}(k.letter));
    mix(static_cast<std::size_t>(k.dx4) * 31 + static_cast<std::size_t>(k.dy4));
    mix(k.tileTint);
    mix(k.letterTint);
    return h;
}

ComposedTileCache::Composed* ComposedTileCache::Compose(const Part& tile, const Part& letter) {
    const float dx = letter.dst.x - tile.dst.x;
    const float dy = letter.dst.y - tile.dst.y;
    // Only a letter wholly on the tile's picture: nothing of it may be cut off.
    if (dx < 0.0f || dy < 0.0f || dx + letter.dst.w > tile.dst.w ||
        dy + letter.dst.h > tile.dst.h) {
        return nullptr;
    }
    // Offsets are keyed in quarter pixels: a dx of 3.1 becomes 12 and 3.2 becomes 13. Offsets that
    // round alike share the picture made for the first of them.
    const Key key{tile.texture,
                  letter.texture,
                  static_cast<int>(std::lround(dx * 4.0f)),
                  static_cast<int>(std::lround(dy * 4.0f)),
                  Packed(tile.color),
                  Packed(letter.color)};
    if (const auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    const int w = static_cast<int>(tile.dst.w);
    const int h = static_cast<int>(tile.dst.h);
    TextureHandle texture(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    if (!texture) {
        return nullptr;
    }
    // The caller may be drawing into a target of its own, so it is put back once the pixels are
    // read.
    SDL_Texture* const previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, texture.get()) != 0) {
        return nullptr;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    Tint(tile.texture, tile.color);
    // Without blending, the tile's own alpha is copied as it is; the letter is then blended over
    // it.
    SDL_SetTextureBlendMode(tile.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, tile.texture, nullptr, nullptr);
    Tint(letter.texture, letter.color);
    SDL_SetTextureBlendMode(letter.texture, SDL_BLENDMODE_BLEND);
    const SDL_FRect at{dx, dy, letter.dst.w, letter.dst.h};
    SDL_RenderCopyF(renderer_, letter.texture, nullptr, &at);
    Composed entry;
    std::vector<uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // Reads from the current render target, so this has to come before the previous one is
    // restored. A row is w * 4 bytes, four for each ARGB pixel.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) ==
        0) {
        entry.picture.emplace(std::move(pixels), w, h);
    }
    SDL_SetRenderTarget(renderer_, previous);
    if (entry.picture) {
        texture.reset();  // the pixels are all that is drawn from now on
    } else {
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);  // smooth, as its parts
        entry.texture = std::move(texture);
    }
    entry.lastUsed = frame_;
    return &entries_.emplace(key, std::move(entry)).first->second;
}

// False means nothing was drawn: the entry has no pixels in memory, or an SDL call failed.
bool ComposedTileCache::DrawTurned(Composed& c, const SDL_FRect& dst, SDL_FPoint pivot,
                                   float angleDegrees) {
    if (!c.picture) {
        return false;
    }
    const std::array<float, 5> as{dst.x, dst.y, pivot.x, pivot.y, angleDegrees};
    // The turned pixels are worked out again only when position, pivot or angle differs from the
    // last upload; a tile at rest just copies its texture.
    if (c.turnedAs != as) {
        const ScreenRect box = c.picture->Box(dst.x, dst.y, pivot.x, pivot.y, angleDegrees);
        if (box.Empty()) {
            return true;  // nothing to draw
        }
        // The texture is reused while the box fits. A 100 x 40 box makes one of 108 x 48, which
        // still serves a box of 106 x 45.
        if (box.w > c.turnedWidth || box.h > c.turnedHeight) {
            // Some room to spare: a tile swinging a little wider does not need a new one.
            constexpr int kSpare = 8;
            c.turned.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, box.w + kSpare,
                                             box.h + kSpare));
            // The new texture holds no picture yet, so the old placement must not match it. Should
            // creation fail, the zero sizes make the next upload try again.
            c.turnedAs.reset();
            if (!c.turned) {
                c.turnedWidth = c.turnedHeight = 0;
                return false;
            }
            c.turnedWidth = box.w + kSpare;
            c.turnedHeight = box.h + kSpare;
            SDL_SetTextureBlendMode(c.turned.get(), SDL_BLENDMODE_BLEND);
        }
        const SDL_Rect area{0, 0, box.w, box.h};
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(c.turned.get(), &area, &pixels, &pitch) != 0) {
            return false;
        }
        // SDL gives the pitch in bytes, while Draw is handed it in 32-bit pixels.
        c.picture->Draw(dst.x, dst.y, pivot.x, pivot.y, angleDegrees, box,
                        static_cast<uint32_t*>(pixels), pitch / 4);
        SDL_UnlockTexture(c.turned.get());
        // Noted only after the pixels are written, so a failed lock never passes for a finished
        // upload.
        c.turnedAs = as;
        c.turnedBox = box;
    }
    const ScreenRect& b = c.turnedBox;
    // Only the box's corner of the roomier texture is copied, at its own size, so nothing is
    // scaled.
    const SDL_Rect from{0, 0, b.w, b.h};
    const SDL_Rect to{b.x, b.y, b.w, b.h};
    return SDL_RenderCopy(renderer_, c.turned.get(), &from, &to) == 0;
}

void ComposedTileCache::EndFrame() {
    // Compose stamps entries with the current frame number. One stamped 7 survives the end of
    // frame 7 and goes at the end of frame 8 unless composed again.
    std::erase_if(entries_, [this](const auto& e) { return e.second.lastUsed < frame_; });
    ++frame_;
}

}  // namespace engine::sdl
