#pragma once
// The settings panel's long-drags row: a caption and a switch "LongDragsButton" reading "OFF" or
// "ON", which turns the stored setting over at each press. The game scene reads the setting
// when it loads.
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace wordloop {

// The row, centred at `position` in `card`, as wide as the panel's sliders.
void AddLongDragsRow(engine::SceneObject& card, engine::Vec2 position);

}  // namespace wordloop
