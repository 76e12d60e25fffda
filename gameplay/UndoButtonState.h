#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ui.h"

namespace wordloop {

class Main;

// Keeps the undo button usable, and drawn so, exactly while an undo is allowed: dimmed and
// refusing clicks otherwise. The hint button is kept the same way, by its own question. The
// scene creates it after the mover, so the frame in which a glide ends already draws the button
// as it now is.
class UndoButtonState : public engine::Component {
  public:
    Main* main = nullptr;                     // set in the scene
    bool (Main::*allowed)() const = nullptr;  // set in the scene; Main::CanUndo when not
    engine::Button* button = nullptr;         // set in the scene
    engine::Fade* fade = nullptr;             // set in the scene: the button's whole look
    float disabledAlpha = 0.35f;

    void Update() override;
};

}  // namespace wordloop
