#pragma once
// Turns a sprite's shape description into pixels at the size it will be shown, so every edge is
// antialiased at the window's real scale. Pure CPU work, no SDL: the renderer uploads the result.
#include <cstdint>
#include <vector>

#include "platform/engine/Sprite.h"

namespace engine::sdl {

// Straight (not premultiplied) RGBA, 4 bytes a pixel, rows top to bottom. The shape's box lies
// at (boxLeft, boxTop) inside the image; the margin around it holds the antialiased edge and
// the shadow.
struct SpriteImage {
    int width = 0;
    int height = 0;
    float boxLeft = 0.0f;
    float boxTop = 0.0f;
    float boxWidth = 0.0f;
    float boxHeight = 0.0f;
    std::vector<uint8_t> rgba;

    // Throws std::out_of_range outside the image.
    Rgba8 At(int x, int y) const;
};

// `boxWidth` x `boxHeight` is the shape's size in pixels (fractions allowed);
// `pixelsPerUnit` converts the sprite's canvas-unit measures (radius, borders, shadow).
// A box smaller than a pixel or a non-finite size gives an empty image.
SpriteImage RasterizeSprite(const Sprite& sprite, float boxWidth, float boxHeight,
                            float pixelsPerUnit);

// Whether the sprite is a plain vertical gradient over its whole box (no rounding, outline or
// shadow): such sprites can be drawn as a narrow strip stretched sideways.
bool IsPlainRect(const Sprite& sprite);

}  // namespace engine::sdl
