#pragma once
#include "platform/engine/Engine.h"

namespace wordloop {

// Puts the game into an engine, whatever the front end: the menu (the start scene), then the
// game scene "Game", and the local advertising and review services.
void AssembleWordloop(engine::Engine& engine);

}  // namespace wordloop
