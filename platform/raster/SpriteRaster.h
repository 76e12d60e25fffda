#pragma once
// Turns a sprite's shape description into pixels at the size it will be shown, so every edge is
// antialiased at the screen's real scale. Pure CPU work, shared by the front ends that draw
// pictures (the desktop uploads the result as a texture, the browser puts it on its canvas).
#include <cstdint>
#include <vector>

#include "platform/engine/Sprite.h"

namespace engine::raster {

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

// A plain rectangle's vertical gradient filled row by row, `width` x `height` whole pixels, the
// box the whole image: for big plain rectangles (backgrounds, dim layers), where running the
// full rasteriser over every pixel would cost time for nothing. Sizes are clamped to 1..8192.
SpriteImage FillGradient(const Sprite& sprite, int width, int height);

namespace testing {
// The same image with every pixel worked out on its own, as the reference for the runs the
// rasteriser copies.
SpriteImage RasterizeEveryPixel(const Sprite& sprite, float boxWidth, float boxHeight, float ppu);
}  // namespace testing

}  // namespace engine::raster
