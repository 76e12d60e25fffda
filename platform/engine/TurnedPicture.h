#pragma once
// A picture turned in software, smoothly: for front ends whose own turning is slow (a
// rasteriser that builds, clears and frees a picture on every turned draw). Pixels are 32-bit
// words of four 8-bit channels in any order; each channel is interpolated on its own.
#include <cstdint>
#include <vector>

#include "platform/engine/Damage.h"

namespace engine {

class TurnedPicture {
  public:
    // The picture, row after row, `width` words a row. An empty picture turns to nothing.
    TurnedPicture(std::vector<uint32_t> pixels, int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // The whole pixels the picture covers when its top left is at (x, y) and it is turned
    // by `angleDegrees` clockwise on screen about (x + pivotX, y + pivotY). It lies within
    // what Touched gives for the same rectangle.
    ScreenRect Box(float x, float y, float pivotX, float pivotY, float angleDegrees) const;

    // Writes the turned picture over `box` (from Box) into `out`, `pitch` words a row: each
    // pixel is the picture at that pixel's centre, mixed from the four nearest texels; a
    // pixel whose four texels are not all on the picture is left clear (0).
    void Draw(float x, float y, float pivotX, float pivotY, float angleDegrees,
              const ScreenRect& box, uint32_t* out, int pitch) const;

    // The texel at (column, row), for tests.
    uint32_t At(int column, int row) const;

  private:
    std::vector<uint32_t> pixels_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
