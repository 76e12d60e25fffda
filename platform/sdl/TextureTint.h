#pragma once
// A draw command's colour as SDL takes it: eight bits a channel, set on a texture as its colour
// and alpha modulation.
#include <SDL.h>

#include <cstdint>

#include "platform/engine/Math.h"

namespace engine::sdl {

// 0..1 to 0..255, rounded; anything not finite is 0.
uint8_t Channel(float v);
// The texture is drawn multiplied by `c` from now on.
void Tint(SDL_Texture* t, const Color& c);
// The colour as RGBA in one word, for keys.
uint32_t Packed(const Color& c);

}  // namespace engine::sdl
