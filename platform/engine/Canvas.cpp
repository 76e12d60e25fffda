/*
 * Holds the one canvas size in use and picks between portrait and landscape by comparing how large
 * each could be drawn on a given screen.
 */
#include "platform/engine/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constinit Vec2 current = kPortraitCanvas;

float ScaleOn(Vec2 canvas, Vec2 screen) {
    return std::min(screen.x / canvas.x, screen.y / canvas.y);
}

}  // namespace

Vec2 CanvasFor(Vec2 screen) {
    // On a 1920 x 1080 screen portrait scales by min(1.78, 0.5625) = 0.5625 and landscape by
    // min(0.8, 0.8) = 0.8, so landscape is chosen.
    const float portrait = ScaleOn(kPortraitCanvas, screen);
    const float landscape = ScaleOn(kLandscapeCanvas, screen);
    // A degenerate screen (a minimised window) keeps the portrait canvas.
    if (!std::isfinite(portrait) || !std::isfinite(landscape) || !(landscape > portrait)) {
        return kPortraitCanvas;
    }
    return kLandscapeCanvas;
}

Vec2 CurrentCanvas() {
    return current;
}

bool CanvasIsLandscape() {
    return current == kLandscapeCanvas;
}

void SetCurrentCanvas(Vec2 canvas) {
    current = canvas;
}

}  // namespace engine
