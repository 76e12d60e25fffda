#pragma once
// Keyboard focus: what Tab, the arrows, Enter and Space work on when no other part of the game
// takes them. The focus stands on one of the things a pointer could press now, the focus order;
// a ring drawn by the game shows where. The engine keeps it in Engine (Focus.cpp).
#include <vector>

namespace engine {

class SceneObject;

// Where a focusable thing lies on the canvas, y down from the top-left (as Engine::RectOf).
struct FocusPlace {
    SceneObject* object = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
};

// Reading order: rows from the top, each from the left. A thing whose centre lies within the
// height of a row's first (highest) thing belongs to that row, so a row of buttons of different
// sizes reads as one row.
std::vector<SceneObject*> InReadingOrder(std::vector<FocusPlace> places);

// How far one Left or Right moves a focused slider: to the next twentieth that way.
inline constexpr int kSliderKeySteps = 20;
// The value a focused slider at `value` moves to, one step `toward` (-1 or +1): the next whole
// twentieth that way, held within 0..1.
float SliderKeyStep(float value, int toward);

}  // namespace engine
