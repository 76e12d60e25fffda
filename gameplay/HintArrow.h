#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

namespace wordloop {

class Main;

// Draws the shown hint: an arrow over the middle of the row or column to move, pointing the
// way it moves. The arrow object points right at angle 0. The scene creates it after the
// mover, so the arrow leaves in the frame the hinted move starts.
class HintArrow : public engine::Component {
  public:
    Main* main = nullptr;                  // set in the scene
    engine::SceneObject* arrow = nullptr;  // set in the scene

    void Update() override;
};

}  // namespace wordloop
