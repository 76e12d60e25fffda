/*
 * Checks what a press at the mouse would reach and calls SDL to set a cursor just when the answer
 * changes.
 */
#include "platform/sdl/HandCursor.h"

#include "platform/engine/Hover.h"

namespace engine::sdl {

HandCursor::HandCursor()
    : handCursor_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)),
      arrowCursor_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)) {}

void HandCursor::Update(Engine& engine, const DesktopWindow& window) {
    if (!handCursor_ || !arrowCursor_) {
        return;  // the window system has no cursors to offer
    }
    bool hand = false;
    // Without mouse focus here the answer is no, so a hand shown earlier goes back to the arrow.
    if (SDL_GetMouseFocus() == window.window()) {
        int x = 0;
        int y = 0;
        SDL_GetMouseState(&x, &y);
        hand = PressReachesButton(
            engine, window.PointsToScreen(static_cast<float>(x), static_cast<float>(y)));
    }
    if (hand != hand_) {
        hand_ = hand;
        SDL_SetCursor(hand ? handCursor_.get() : arrowCursor_.get());
    }
}

}  // namespace engine::sdl
