/*
 * Copies the controller's answer to a yes-or-no question into a button's enabled flag and fade on
 * every update.
 */
#include "gameplay/UndoButtonState.h"

#include "gameplay/Main.h"

namespace wordloop {

void UndoButtonState::Update() {
    if (main == nullptr || button == nullptr) {
        return;
    }
    button->enabled = allowed != nullptr ? (main->*allowed)() : main->CanUndo();
    if (fade != nullptr) {
        fade->alpha = button->enabled ? 1.0f : disabledAlpha;
    }
}

}  // namespace wordloop
