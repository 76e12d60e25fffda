#pragma once
// A sprite is a shape description, not a bitmap: every front end renders it the same way
// from these fields (the desktop and browser rasterise it antialiased; headless ignores it).
#include <memory>
#include <string>

#include "platform/engine/Math.h"

namespace engine {

enum class SpriteShape { Rect, RoundedRect, Circle, Pill, Star, Check };

struct Sprite {
    std::string name;
    SpriteShape shape = SpriteShape::Rect;
    float cornerRadius = 0.0f;         // canvas units, RoundedRect only
    Rgba8 top{255, 255, 255, 255};     // vertical gradient: top colour
    Rgba8 bottom{255, 255, 255, 255};  // vertical gradient: bottom colour
    Rgba8 border{0, 0, 0, 0};
    float borderWidth = 0.0f;  // canvas units; 0 = none
    Rgba8 innerBorder{0, 0, 0, 0};
    float innerBorderWidth = 0.0f;  // an inset second outline (e.g. the solved tile's look)
    float innerInset = 0.0f;
    Rgba8 shadow{0, 0, 0, 0};
    float shadowOffset = 0.0f;  // canvas units, drawn below the shape; 0 = none
    float inset = 0.0f;         // canvas units: the shape sits this far inside its box
                                // (tiles laid edge to edge still show a gap)
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine
