#pragma once
// Where a text's letters land on a target, as the desktop draws them: pixels from the target's
// left edge.

namespace engine::sdl {

struct TextExtent {
    int pixelSize = 0;  // after any shrinking to fit its box
    float left = 0.0f;  // the letters
    float right = 0.0f;
    float outerLeft = 0.0f;  // the letters with their outline
    float outerRight = 0.0f;
    float boxLeft = 0.0f;  // the box they are fitted into
    float boxRight = 0.0f;
};

}  // namespace engine::sdl
