#pragma once
// The menu's daily pieces: the Daily and Stats buttons, the daily screen, the stats panel with
// its bar chart, and the level Play continues written on the Play button.
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace wordloop {

void BuildDailyMenu(engine::Scene& scene, engine::SceneObject& playButton);

}  // namespace wordloop
