/*
 * Tests a draw command in steps: its kind and angle, then its sprite's look, then its place and
 * size against the current canvas, with about half a unit of slack for rounding.
 */
#include "platform/engine/Bleed.h"

#include <cmath>

#include "platform/engine/Canvas.h"

namespace engine {
namespace {

bool Near(float a, float b) {
    return std::abs(a - b) < 0.5f;
}

}  // namespace

bool IsPlainRect(const Sprite& s) {
    // A border or shadow spoils the rectangle only when it has both extent and alpha: a 4-unit
    // border with alpha 0 still passes.
    return s.shape == SpriteShape::Rect && !(s.inset > 0.0f) &&
           !(s.borderWidth > 0.0f && s.border.a > 0) &&
           !(s.innerBorderWidth > 0.0f && s.innerBorder.a > 0) &&
           !(s.shadowOffset > 0.0f && s.shadow.a > 0);
}

bool Bleeds(const DrawCommand& c) {
    if (c.kind != DrawCommand::Kind::Sprite || c.angle != 0.0f) {
        return false;
    }
    if (c.sprite != nullptr && !IsPlainRect(*c.sprite)) {
        return false;
    }
    const Vec2 canvas = CurrentCanvas();
    return Near(c.center.x, canvas.x / 2) && Near(c.center.y, canvas.y / 2) &&
           c.size.x >= canvas.x - 0.5f && c.size.y >= canvas.y - 0.5f;
}

}  // namespace engine
