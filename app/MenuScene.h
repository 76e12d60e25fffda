#pragma once
#include "platform/engine/Scene.h"

namespace wordloop {

// The scene the application opens with.
inline constexpr const char* kMenuSceneName = "Menu";

// The menu: the game's name as swinging letter tiles, Play, Settings (a panel with the music
// and sound sliders) and Quit; the persistent music object; the frame-rate policy.
void BuildMenuScene(engine::Scene& scene);

}  // namespace wordloop
