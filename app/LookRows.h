#pragma once
// The settings panel's rows for the look, reduced motion and the text size: one button each,
// which steps to the next choice and names the one in force.
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace wordloop {

// Rows downward from `top` (the first row's centre), `step` apart, on `card`.
void AddLookRows(engine::SceneObject& card, float top, float step);

}  // namespace wordloop
