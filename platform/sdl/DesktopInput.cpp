/*
 * Reads SDL's events and passes them to the engine, the window or the front end. Mouse and finger
 * moves wait in one shared slot, which is emptied before a press or release and again at the end
 * of a pump, so the engine hears of them in the order they happened.
 */
#include "platform/sdl/DesktopInput.h"

#include "platform/engine/Engine.h"
#include "platform/sdl/KeyMap.h"
#include "platform/sdl/SdlFrontEnd.h"

namespace engine::sdl {

bool DesktopInput::Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        Handle(e);
    }
    // Without this, a move with no press or release after it would wait for a later pump.
    FlushMotion();
    return !closed_ && !App::quitRequested();
}

// Moves between two presses or releases only matter by their last position, and a fast mouse
// sends many a frame: they are merged.
void DesktopInput::FlushMotion() {
    if (motion_) {
        engine_.PointerMoved(*motion_);
        motion_.reset();
    }
}

void DesktopInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            closed_ = true;
            App::RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            HandleWindow(e.window);
            break;
        case SDL_RENDER_TARGETS_RESET:
            // The textures survive this event but what was drawn into the targets is lost, so a
            // repaint is enough; after a device reset the textures themselves are gone.
            frontEnd_.Invalidate();
            break;
        case SDL_RENDER_DEVICE_RESET:
            frontEnd_.ForgetTextures();
            break;
        case SDL_KEYDOWN:
            HandleKey(e.key);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) {
                motion_ = window_.PointsToScreen(static_cast<float>(e.motion.x),
                                                 static_cast<float>(e.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                // If the earlier move were left waiting, it would reach the engine after this
                // press and pull the pointer back to an older place.
                FlushMotion();
                const Vec2 p = window_.PointsToScreen(static_cast<float>(e.button.x),
                                                      static_cast<float>(e.button.y));
                if (e.type == SDL_MOUSEBUTTONDOWN) {
                    engine_.PointerPressed(p);
                } else {
                    engine_.PointerReleased(p);
                }
            }
            break;
        case SDL_FINGERDOWN:
            // With finger 1 down, finger 2 is ignored, and lifting it releases nothing. It does
            // not take over when finger 1 lifts either: that needs a new touch.
            if (!finger_) {
                finger_ = e.tfinger.fingerId;
                FlushMotion();
                engine_.PointerPressed(window_.TouchToScreen(e.tfinger.x, e.tfinger.y));
            }
            break;
        case SDL_FINGERMOTION:
            // An empty finger_ equals no id, so moves are dropped while no finger drives the
            // pointer.
            if (finger_ == e.tfinger.fingerId) {
                motion_ = window_.TouchToScreen(e.tfinger.x, e.tfinger.y);
            }
            break;
        case SDL_FINGERUP:
            if (finger_ == e.tfinger.fingerId) {
                finger_.reset();
                FlushMotion();
                engine_.PointerReleased(window_.TouchToScreen(e.tfinger.x, e.tfinger.y));
            }
            break;
        default:
            break;
    }
}

void DesktopInput::HandleWindow(const SDL_WindowEvent& e) {
    if (e.windowID != window_.id()) {
        return;
    }
    switch (e.event) {
        case SDL_WINDOWEVENT_CLOSE:
            closed_ = true;
            App::RequestQuit();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            // The window's content may be lost or of the wrong size here, and drawing only what
            // changed would leave the rest stale.
            frontEnd_.Invalidate();
            break;
        default:
            break;
    }
}

void DesktopInput::HandleKey(const SDL_KeyboardEvent& e) {
    if (e.keysym.sym == SDLK_F11) {
        // Holding the key sends repeats, which would flip the window back and forth.
        if (e.repeat == 0) {
            window_.ToggleFullscreen();
            // Half a second of whole frames covers the window system applying it late.
            frontEnd_.RepaintWholeFrames(30);
        }
        return;
    }
    const std::optional<KeyPress> press = KeyPressOf(e);
    // A held key gets through again only if its repeats count; keys the game has no use for give
    // no press at all.
    if (press && (e.repeat == 0 || RepeatsCount(*press))) {
        engine_.QueueKey(*press);
    }
}

}  // namespace engine::sdl
