#pragma once
// What lies under the mouse, for the front ends' pointer cursor.
#include "platform/engine/Math.h"

namespace engine {

class Engine;

// Whether a press at this screen point (pixels, y up) would land on a button that takes it now:
// the press's target is an enabled Button. The front ends show a hand cursor there.
bool PressReachesButton(Engine& engine, Vec2 screenPx);

}  // namespace engine
