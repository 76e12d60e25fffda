#pragma once
// The pointer (mouse or one touch) as the engine delivers it.

namespace engine {

enum class PointerAction { Press, Move, Release };

}  // namespace engine
