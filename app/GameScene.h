#pragma once
#include "platform/engine/Scene.h"

namespace wordloop {

inline constexpr const char* kGameSceneName = "Game";

// The game scene, portrait on the 1080 x 1920 canvas: the level number and the pause button on
// top, six word slots in two rows of three, the 6 x 8 board (on the landscape canvas the board
// stands on the left, the rest beside it), and three panels hidden at load
// (tutorial, pause with the volume sliders, level complete), every control bound to the
// controller "_Main".
void BuildGameScene(engine::Scene& scene);

}  // namespace wordloop
