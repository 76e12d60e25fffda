#pragma once
// Which draw commands reach past the canvas. A plain rectangle covering the whole canvas (a
// background, a panel's dim layer) is drawn over the whole screen, letterbox bars included, so
// the bars never show as stripes: every front end that letterboxes draws it so.
#include "platform/engine/FrontEnd.h"

namespace engine {

// Whether the sprite is a plain vertical gradient over its whole box: no inset, rounding,
// outline or shadow.
bool IsPlainRect(const Sprite& sprite);

// Whether the command is an upright plain rectangle covering the whole canvas.
bool Bleeds(const DrawCommand& c);

}  // namespace engine
