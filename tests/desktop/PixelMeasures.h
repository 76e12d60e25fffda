#pragma once
// Measures of drawn pictures the look tests share: WCAG contrast, typical colours, the pixels
// of an object.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/engine/FrontEnd.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace wordloop::desktop_test {

// WCAG's relative luminance of an sRGB colour, and the contrast ratio of two.
inline double Luminance(engine::Rgba8 c) {
    const auto lin = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

inline double Contrast(engine::Rgba8 a, engine::Rgba8 b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline int Distance(engine::Rgba8 a, engine::Rgba8 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The channel-wise median: the colour most of a set of pixels share, antialiased edges aside.
inline engine::Rgba8 Median(std::vector<engine::Rgba8> px) {
    if (px.empty()) {
        return {};
    }
    const auto channel = [&](auto get) {
        std::vector<int> v;
        v.reserve(px.size());
        for (const engine::Rgba8& p : px) {
            v.push_back(get(p));
        }
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return static_cast<uint8_t>(v[v.size() / 2]);
    };
    return {channel([](engine::Rgba8 p) { return p.r; }),
            channel([](engine::Rgba8 p) { return p.g; }),
            channel([](engine::Rgba8 p) { return p.b; }), 255};
}

inline std::string Hex(engine::Rgba8 c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

// The whole pixels of an object's rectangle in a picture of this size.
struct Box {
    int x0, y0, x1, y1;
};

inline Box PixelsOf(const engine::SceneObject& o, int w, int h) {
    const engine::CanvasFit fit =
        engine::CanvasFit::For(static_cast<float>(w), static_cast<float>(h));
    const auto g = o.transform().WorldGeometry();
    const engine::Vec2 c = fit.CanvasToScreen(g.center);
    const float hx = g.size.x * fit.scale / 2;
    const float hy = g.size.y * fit.scale / 2;
    return {static_cast<int>(std::ceil(c.x - hx)), static_cast<int>(std::ceil(h - c.y - hy)),
            static_cast<int>(std::floor(c.x + hx)), static_cast<int>(std::floor(h - c.y + hy))};
}

}  // namespace wordloop::desktop_test
