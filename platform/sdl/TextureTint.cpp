/*
 * Turns float colours into bytes for texture modulation or a packed key, both through Channel, so
 * the two round alike.
 */
#include "platform/sdl/TextureTint.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

uint8_t Channel(float v) {
    // NaN would pass through the clamp, hence the test; 0.5 gives 127.5, which rounds to 128.
    return std::isfinite(v) ? static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255))
                            : 0;
}

void Tint(SDL_Texture* t, const Color& c) {
    SDL_SetTextureColorMod(t, Channel(c.r), Channel(c.g), Channel(c.b));
    SDL_SetTextureAlphaMod(t, Channel(c.a));
}

uint32_t Packed(const Color& c) {
    return static_cast<uint32_t>(Channel(c.r)) << 24 | static_cast<uint32_t>(Channel(c.g)) << 16 |
           static_cast<uint32_t>(Channel(c.b)) << 8 | Channel(c.a);
}

}  // namespace engine::sdl
