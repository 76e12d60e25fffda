#pragma once
// Tells the engine what the game shows, in words, after every frame: the board's cells, the
// target words, every control a press would reach now, the keyboard's cursor, other text
// shown, and what a screen reader should say about the change since the last frame.
#include <string>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/engine/ScreenDescription.h"

namespace wordloop {

class ScreenDescriber {
  public:
    void operator()(engine::Engine& engine, engine::ScreenDescription& out);

  private:
    engine::ScreenDescription last_;
};

// What a player calls the control of this object name ("PauseButton": "Pause"); empty for a
// name the game does not know, whose caption then speaks for it.
std::string ControlLabel(std::string_view objectName);

}  // namespace wordloop
