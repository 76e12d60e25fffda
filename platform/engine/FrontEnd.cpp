/*
 * Compares draw commands and converts points between screen pixels and canvas units, using one
 * scale and a centring offset.
 */
#include "platform/engine/FrontEnd.h"

#include <algorithm>
#include <cmath>

namespace engine {

// A field missing from this list could change without the commands comparing as different.
bool DrawCommand::operator==(const DrawCommand& o) const {
    // Sprites compare by identity: the same shared description, not an equal-looking copy.
    return kind == o.kind && center == o.center && size == o.size && angle == o.angle &&
           color == o.color && sprite == o.sprite && text == o.text && fontSize == o.fontSize &&
           bold == o.bold && align == o.align && fitMargin == o.fitMargin &&
           outlineColor == o.outlineColor && outlineWidth == o.outlineWidth;
}

// The smaller ratio wins, so the whole canvas fits, and the spare space is split evenly. A 100 by
// 200 canvas on a 300 by 400 screen gets scale 2, offsetX 50 and offsetY 0.
CanvasFit CanvasFit::For(float screenWidth, float screenHeight) {
    CanvasFit fit;
    fit.canvas = CanvasFor({screenWidth, screenHeight});
    const Vec2 c = fit.canvas;
    const float scale = std::min(screenWidth / c.x, screenHeight / c.y);
    if (!std::isfinite(scale) || scale <= 0.0f) {
        return fit;  // a degenerate screen (minimised window): identity, nothing divides by 0
    }
    fit.scale = scale;
    fit.offsetX = (screenWidth - c.x * scale) / 2.0f;
    fit.offsetY = (screenHeight - c.y * scale) / 2.0f;
    return fit;
}

Vec2 CanvasFit::ScreenToCanvas(Vec2 screenPx) const {
    return {(screenPx.x - offsetX) / scale, (screenPx.y - offsetY) / scale};
}

Vec2 CanvasFit::CanvasToScreen(Vec2 canvas) const {
    return {canvas.x * scale + offsetX, canvas.y * scale + offsetY};
}

}  // namespace engine
