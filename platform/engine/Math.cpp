/*
 * Converts float colours to bytes, clamped and rounded: 0.5 becomes 127.5, then 128.
 */
#include "platform/engine/Math.h"

#include <algorithm>

namespace engine {

namespace {
uint8_t To8(float v) {
    // Infinity also gives 0, not 255.
    if (!std::isfinite(v)) {
        return 0;
    }
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Rgba8 Color::ToRgba8() const {
    return {To8(r), To8(g), To8(b), To8(a)};
}

}  // namespace engine
