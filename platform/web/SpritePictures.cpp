/*
 * Keeps one picture for each combination of sprite, size, scale and tint, and hands it out again
 * until it is dropped. Get finds the picture or rasterises, tints and sends it to the sink;
 * EndFrame drops stale ones when the total is over budget. Both go by frame_, so EndFrame has to
 * follow the Get calls of its frame.
 */
#include "platform/web/SpritePictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "platform/engine/Bleed.h"

namespace engine::web {
namespace {

// Multiplies every pixel's colour (straight alpha) by the tint's, as a texture's colour
// modulation does on the desktop.
void TintPixels(raster::SpriteImage& img, uint8_t r, uint8_t g, uint8_t b) {
    const std::array<uint8_t, 3> by{r, g, b};
    for (std::size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            // Adding 127 rounds to the nearest value: 200 tinted by 128 gives 25727 / 255 = 100,
            // and 255 by 255 stays 255.
            img.rgba[i + c] = static_cast<uint8_t>((img.rgba[i + c] * by[c] + 127) / 255);
        }
    }
}

}  // namespace

std::size_t SpritePictures::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>()(k.sprite);
    for (const uint32_t v : {static_cast<uint32_t>(k.w4), static_cast<uint32_t>(k.h4),
                             static_cast<uint32_t>(k.ppu), k.tint}) {
        h = (h ^ v) * 0x100000001b3ull;
    }
    return h;
}

const SpritePicture* SpritePictures::Get(const SpriteRef& sprite, float w, float h, float ppu,
                                         const Color& tint) {
    if (sprite == nullptr || !std::isfinite(w) || !std::isfinite(h) || w < 0.5f || h < 0.5f) {
        return nullptr;
    }
    // Alpha stays out of both the key and the pixels, so a fade reuses one picture.
    const Rgba8 t = tint.ToRgba8();
    const uint8_t r = t.r;
    const uint8_t g = t.g;
    const uint8_t b = t.b;
    // Widths 100.0 and 100.1 both round to 400 quarters and share a picture, made at whichever
    // size was asked for first.
    const Key key{sprite.get(), static_cast<int>(std::lround(w * 4.0f)),
                  static_cast<int>(std::lround(h * 4.0f)),
                  static_cast<int>(std::lround(ppu * 1000.0f)),
                  static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b};
    if (const auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    const bool strip = IsPlainRect(*sprite) && w * h >= kStripArea;
    raster::SpriteImage img =
        strip ? raster::FillGradient(*sprite, 1, static_cast<int>(std::ceil(std::min(h, 8192.0f))))
              : raster::RasterizeSprite(*sprite, w, h, ppu);
    if (img.width == 0) {
        return nullptr;
    }
    if (r != 255 || g != 255 || b != 255) {
        TintPixels(img, r, g, b);
    }
    SpritePicture picture;
    picture.id = nextId_++;
    picture.drawWidth = strip ? std::ceil(std::min(w, 8192.0f)) : static_cast<float>(img.width);
    picture.drawHeight = static_cast<float>(img.height);
    picture.boxLeft = img.boxLeft;
    picture.boxTop = img.boxTop;
    picture.keep = sprite;
    picture.lastUsed = frame_;
    picture.bytes = img.rgba.size();
    sink_.Define(picture.id, img);
    bytes_ += picture.bytes;
    // Inserting does not move the map's elements, so pointers given out earlier in the frame stay
    // valid while more pictures are added.
    return &entries_.emplace(key, std::move(picture)).first->second;
}

void SpritePictures::EndFrame() {
    if (bytes_ > kBudgetBytes) {
        std::erase_if(entries_, [this](const auto& e) {
            // Pictures used in this frame stay, even if they alone exceed the budget.
            if (e.second.lastUsed >= frame_) {
                return false;
            }
            sink_.Forget(e.second.id);
            bytes_ -= e.second.bytes;
            return true;
        });
    }
    ++frame_;
}

void SpritePictures::Clear() {
    // nextId_ runs on after this, so the ids forgotten here are not given to new pictures.
    for (const auto& [key, picture] : entries_) {
        sink_.Forget(picture.id);
    }
    entries_.clear();
    bytes_ = 0;
}

}  // namespace engine::web
