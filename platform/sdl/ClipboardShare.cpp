/*
 * Puts shared text on the system clipboard through SDL, logging a failure rather than reporting it
 * to the caller; the install object sets and clears the share target.
 */
#include "platform/sdl/ClipboardShare.h"

#include <SDL.h>

#include <memory>

#include "platform/engine/Log.h"

namespace engine::sdl {

void ClipboardShare::Share(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Line(std::string("Could not put the text on the clipboard: ") + SDL_GetError());
    }
}

ClipboardShareInstall::ClipboardShareInstall() {
    engine::Share::SetTarget(std::make_unique<ClipboardShare>());
}

ClipboardShareInstall::~ClipboardShareInstall() {
    engine::Share::SetTarget(nullptr);
}

}  // namespace engine::sdl
