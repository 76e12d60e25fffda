/*
 * Turns drawn rectangles into whole-pixel bounds and merges such bounds into fewer repaint
 * regions. Covered does the geometry and Touched calls it with a fixed margin, while JoinRegions
 * builds its joint boxes with Union. An empty rectangle intersects nothing and is dropped before
 * joining.
 */
#include "platform/engine/Damage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace engine {

bool ScreenRect::Intersects(const ScreenRect& o) const {
    return !Intersection(o).Empty();
}

ScreenRect ScreenRect::Intersection(const ScreenRect& o) const {
    const int left = std::max(x, o.x);
    const int top = std::max(y, o.y);
    const int right = std::min(x + w, o.x + o.w);
    const int bottom = std::min(y + h, o.y + o.h);
    // Rectangles that only share an edge miss each other: one ending at x = 10 and one starting
    // there give right == left.
    if (Empty() || o.Empty() || right <= left || bottom <= top) {
        return {};
    }
    return {left, top, right - left, bottom - top};
}

ScreenRect ScreenRect::Union(const ScreenRect& o) const {
    if (Empty()) {
        return o;
    }
    if (o.Empty()) {
        return *this;
    }
    const int left = std::min(x, o.x);
    const int top = std::min(y, o.y);
    return {left, top, std::max(x + w, o.x + o.w) - left, std::max(y + h, o.y + o.h) - top};
}

ScreenRect Touched(float x, float y, float w, float h, float pivotX, float pivotY,
                   float angleDegrees) {
    constexpr float kMargin = 2.0f;
    return Covered(x, y, w, h, pivotX, pivotY, angleDegrees, kMargin);
}

ScreenRect Covered(float x, float y, float w, float h, float pivotX, float pivotY,
                   float angleDegrees, float margin) {
    float x0 = x;
    float y0 = y;
    float x1 = x + w;
    float y1 = y + h;
    if (angleDegrees != 0.0f) {
        const double a = angleDegrees * std::numbers::pi / 180.0;
        const auto c = static_cast<float>(std::cos(a));
        const auto s = static_cast<float>(std::sin(a));
        const std::array<std::array<float, 2>, 4> corners{{{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}}};
        // The bounds start inside out, so the first turned corner replaces all four.
        x0 = y0 = std::numeric_limits<float>::max();
        x1 = y1 = std::numeric_limits<float>::lowest();
        for (const auto& [px, py] : corners) {
            const float dx = px - pivotX;
            const float dy = py - pivotY;
            // With y pointing down this turns clockwise: at 90 degrees the offset (1, 0), right of
            // the pivot, becomes (0, 1), below it.
            const float rx = pivotX + dx * c - dy * s;
            const float ry = pivotY + dx * s + dy * c;
            x0 = std::min(x0, rx);
            x1 = std::max(x1, rx);
            y0 = std::min(y0, ry);
            y1 = std::max(y1, ry);
        }
    }
    static constexpr float kFar = 1e6f;  // keeps a wild value from overflowing an int
    const auto edge = [](float v) { return std::clamp(v, -kFar, kFar); };
    // Rounding goes outwards so a partly covered pixel counts: x = 10.3 with w = 5 and no margin
    // runs from 10 to 16, a width of 6.
    const int left = static_cast<int>(std::floor(edge(x0 - margin)));
    const int top = static_cast<int>(std::floor(edge(y0 - margin)));
    const int right = static_cast<int>(std::ceil(edge(x1 + margin)));
    const int bottom = static_cast<int>(std::ceil(edge(y1 + margin)));
    return {left, top, right - left, bottom - top};
}

std::vector<ScreenRect> JoinRegions(std::vector<ScreenRect> rects) {
    std::erase_if(rects, [](const ScreenRect& r) { return r.Empty(); });
    // Widened to 64 bits because two sides near the clamp limit, about 2,000,000 each, multiply
    // past an int.
    const auto area = [](const ScreenRect& r) { return static_cast<int64_t>(r.w) * r.h; };
    bool joined = true;
    // Each join restarts the scan, since the grown box may now suit a pair rejected earlier. It
    // ends because every join removes one rectangle.
    while (joined) {
        joined = false;
        for (std::size_t i = 0; i < rects.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const ScreenRect both = rects[i].Union(rects[j]);
                // Joins when the joint box is at most 1.5 times the two areas added up. Two 10 x
                // 10 boxes in a row with a gap of 10 give 300 * 2 <= 200 * 3 and join; a gap of 11
                // gives 620 against 600 and they stay apart.
                if (area(both) * 2 <= (area(rects[i]) + area(rects[j])) * 3) {
                    rects[i] = both;
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                    break;
                }
            }
        }
    }
    return rects;
}

}  // namespace engine
