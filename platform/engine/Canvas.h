#pragma once
// The canvas the scenes are laid out on, in units (origin bottom-left, y up): portrait, or
// landscape on a screen where that draws everything larger, as on a phone turned sideways. The
// engine chooses it from its screen at the start of every frame; the scene's own layout parts
// follow it.
#include "platform/engine/Math.h"

namespace engine {

inline constexpr Vec2 kPortraitCanvas{1080.0f, 1920.0f};
// Tall enough for the portrait board's 1280 units and its frame, wide enough for the board
// beside the top bar and the word slots.
inline constexpr Vec2 kLandscapeCanvas{2400.0f, 1350.0f};

// The canvas for a screen of this size in pixels: landscape only where it fits the screen at a
// larger scale than the portrait one (a tie stays portrait).
Vec2 CanvasFor(Vec2 screen);
// The canvas in use now (portrait until an engine chooses).
Vec2 CurrentCanvas();
bool CanvasIsLandscape();
void SetCurrentCanvas(Vec2 canvas);

}  // namespace engine
