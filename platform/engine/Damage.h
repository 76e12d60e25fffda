#pragma once
// The parts of a screen a frame changes: the pixels a drawn rectangle can touch, and changed
// rectangles joined into a few regions to repaint, for front ends that keep the last frame's
// pixels and repaint only what changed.
#include <vector>

namespace engine {

// Whole pixels, x right and y down from the screen's top left.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
    bool Intersects(const ScreenRect& o) const;
    ScreenRect Intersection(const ScreenRect& o) const;  // empty when they miss
    ScreenRect Union(const ScreenRect& o) const;         // an empty side counts for nothing
    bool operator==(const ScreenRect&) const = default;
};

// The whole pixels a rectangle (x, y, w, h; y down) turned by `angleDegrees` clockwise on
// screen about (pivotX, pivotY) can touch, with a margin for a rasteriser's rounding and
// smoothed edges.
ScreenRect Touched(float x, float y, float w, float h, float pivotX, float pivotY,
                   float angleDegrees);
// The same without the margin, or with one of the caller's: the whole pixels the turned
// rectangle covers, `margin` more on every side.
ScreenRect Covered(float x, float y, float w, float h, float pivotX, float pivotY,
                   float angleDegrees, float margin);

// Changes far apart (a gliding row and a counter at the top) stay apart: their joint bounding
// box would repaint everything between them. Near ones are joined, so no pixel is painted
// many times over.
std::vector<ScreenRect> JoinRegions(std::vector<ScreenRect> rects);

}  // namespace engine
