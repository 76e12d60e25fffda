#pragma once
// The desktop's way of sharing a text: onto the system clipboard, for the player to paste.
#include <string>

#include "platform/engine/Share.h"

namespace engine::sdl {

class ClipboardShare : public ShareTarget {
  public:
    void Share(const std::string& text) override;
};

// Makes the clipboard the share target while it lives (it needs SDL's video up).
class ClipboardShareInstall {
  public:
    ClipboardShareInstall();
    ~ClipboardShareInstall();
    ClipboardShareInstall(const ClipboardShareInstall&) = delete;
    ClipboardShareInstall& operator=(const ClipboardShareInstall&) = delete;
};

}  // namespace engine::sdl
