#pragma once
// The game scene's pieces for the daily board, built only when the menu chose one: Share
// beside Next (which goes back to the menu), and the top bar and panel naming the daily.
#include "platform/engine/Scene.h"

namespace wordloop {

class Main;

void BuildDailyParts(engine::Scene& scene, Main& main);

}  // namespace wordloop
