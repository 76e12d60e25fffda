#include "platform/sdl/FrameRenderer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/sdl/SpriteRaster.h"

namespace engine::sdl {
namespace {

uint8_t Channel(float v) {
    return std::isfinite(v) ? static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255))
                            : 0;
}

void Tint(SDL_Texture* t, const Color& c) {
    SDL_SetTextureColorMod(t, Channel(c.r), Channel(c.g), Channel(c.b));
    SDL_SetTextureAlphaMod(t, Channel(c.a));
}

bool Near(float a, float b) {
    return std::abs(a - b) < 0.5f;
}

}  // namespace

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, FoundFont font)
    : renderer_(renderer), sprites_(renderer), text_(renderer, std::move(font)) {
    auto plain = std::make_shared<Sprite>();
    plain->name = "plain";
    plain_ = plain;
}

void FrameRenderer::ForgetTextures() {
    sprites_.Clear();
    text_.Clear();
}

bool FrameRenderer::Bleeds(const DrawCommand& c) const {
    if (c.kind != DrawCommand::Kind::Sprite || c.angle != 0.0f) {
        return false;
    }
    if (c.sprite != nullptr && !IsPlainRect(*c.sprite)) {
        return false;
    }
    return Near(c.center.x, kCanvasWidth / 2) && Near(c.center.y, kCanvasHeight / 2) &&
           c.size.x >= kCanvasWidth - 0.5f && c.size.y >= kCanvasHeight - 0.5f;
}

bool FrameRenderer::CoversWindow(const DrawCommand& c) const {
    return Bleeds(c) && c.color.a >= 1.0f && c.sprite != nullptr && c.sprite->top.a == 255 &&
           c.sprite->bottom.a == 255;
}

void FrameRenderer::Draw(const DrawList& frame, int pixelWidth, int pixelHeight) {
    // An opaque background over the whole window makes clearing it first wasted work.
    if (frame.commands.empty() || !CoversWindow(frame.commands.front())) {
        const Color32 clear = frame.clearColor.To32();
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
        SDL_RenderClear(renderer_);
    }
    const CanvasFit fit =
        CanvasFit::For(static_cast<float>(pixelWidth), static_cast<float>(pixelHeight));
    // The canvas's top edge in pixels from the screen's top (the fit counts from the bottom).
    const float top = static_cast<float>(pixelHeight) - fit.offsetY - kCanvasHeight * fit.scale;
    for (const DrawCommand& c : frame.commands) {
        if (!(c.color.a > 0.0f)) {
            continue;
        }
        if (Bleeds(c)) {
            DrawSprite(c, {pixelWidth / 2.0f, pixelHeight / 2.0f}, static_cast<float>(pixelWidth),
                       static_cast<float>(pixelHeight), fit.scale);
            continue;
        }
        const SDL_FPoint centre{fit.offsetX + c.center.x * fit.scale, top + c.center.y * fit.scale};
        const float w = c.size.x * fit.scale;
        const float h = c.size.y * fit.scale;
        if (c.kind == DrawCommand::Kind::Sprite) {
            DrawSprite(c, centre, w, h, fit.scale);
        } else {
            DrawText(c, centre, w, fit.scale);
        }
    }
    sprites_.EndFrame();
    text_.EndFrame();
}

void FrameRenderer::DrawSprite(const DrawCommand& c, SDL_FPoint centre, float w, float h,
                               float scale) {
    const SpriteRef& sprite = c.sprite != nullptr ? c.sprite : plain_;
    const SpriteTexture* t = sprites_.Get(sprite, std::abs(w), std::abs(h), scale);
    if (t == nullptr) {
        return;
    }
    w = std::abs(w);
    h = std::abs(h);
    Tint(t->texture.get(), c.color);
    SDL_FRect dst;
    SDL_FPoint pivot;
    if (t->strip) {
        dst = {centre.x - w / 2, centre.y - h / 2, w, h};
        pivot = {w / 2, h / 2};
    } else {
        // One texel per pixel; an upright sprite sits on whole pixels so its edges stay crisp.
        dst = {centre.x - w / 2 - t->boxLeft, centre.y - h / 2 - t->boxTop,
               static_cast<float>(t->width), static_cast<float>(t->height)};
        if (c.angle == 0.0f) {
            dst.x = std::round(dst.x);
            dst.y = std::round(dst.y);
        }
        pivot = {t->boxLeft + w / 2, t->boxTop + h / 2};
    }
    // The draw list turns counter-clockwise; SDL turns clockwise.
    SDL_RenderCopyExF(renderer_, t->texture.get(), nullptr, &dst, -c.angle, &pivot, SDL_FLIP_NONE);
}

void FrameRenderer::DrawText(const DrawCommand& c, SDL_FPoint centre, float w, float scale) {
    const int size = static_cast<int>(std::lround(c.fontSize * scale));
    const TextTexture* t =
        text_.Get(c.text, size, c.bold, static_cast<int>(std::floor(std::abs(w))));
    if (t == nullptr) {
        return;
    }
    w = std::abs(w);
    const auto tw = static_cast<float>(t->width);
    float left = centre.x - tw / 2;
    if (c.align == TextAlign::Left) {
        left = centre.x - w / 2;
    } else if (c.align == TextAlign::Right) {
        left = centre.x + w / 2 - tw;
    }
    SDL_FRect dst{left, centre.y - t->capMiddle, tw, static_cast<float>(t->height)};
    if (c.angle == 0.0f) {
        dst.x = std::round(dst.x);
        dst.y = std::round(dst.y);
    }
    // Text turns about its box's centre, like the sprite it belongs to.
    const SDL_FPoint pivot{centre.x - dst.x, centre.y - dst.y};
    Tint(t->texture.get(), c.color);
    SDL_RenderCopyExF(renderer_, t->texture.get(), nullptr, &dst, -c.angle, &pivot, SDL_FLIP_NONE);
}

}  // namespace engine::sdl
