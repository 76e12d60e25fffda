#pragma once
// The pointer (mouse or one touch) as the engine delivers it.
#include <cstdint>

#include "platform/engine/Math.h"

namespace engine {

enum class PointerAction { Press, Move, Release };

// Where the pointer was at the last dispatched event, and whether it is held down.
class Pointer {
  public:
    static Vec2 position();  // screen pixels, y up
    static bool held();
    // Presses dispatched since the engine started: a change tells a component the pointer was
    // used, even by a press let go within the same frame.
    static uint64_t presses();
};

}  // namespace engine
