#pragma once
// The desktop game: a resizable portrait window on SDL2 with the game's look, sound, mouse and
// touch input. Interactive, or driven frame by frame by automation in the same real window.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Driver.h"
#include "platform/engine/Engine.h"

namespace engine::sdl {

struct DesktopOptions {
    std::string prefsPath;  // the stored preferences' database ("" : in memory for this run)
    std::string title = "Wordloop";
    std::string programName = "wordloop";  // prefix of the few messages printed on errors
};

// A desktop window as automation sees it. Pointer and key input are pushed into SDL's own event
// queue as window mouse and key events, so they take the same path as a player's mouse and
// keyboard. Every frame lasts 1/60 s of game time, and frames are paced at the target frame
// rate so the run can be watched.
class DesktopDriver : public FrameDriver {
  public:
    // Names of the one-shot clips played since the previous call.
    virtual std::vector<std::string> TakeOneShots() = 0;
};

// Registers the scenes and services.
using DesktopSetup = std::function<void(Engine&)>;
// Drives the frames instead of the player; returns the exit code.
using DesktopAutomation = std::function<int(DesktopDriver&)>;

// Opens the window, runs `setup`, starts the first scene and runs until the game quits or the
// window is closed (interactive), or until `automation` returns. Returns the exit code: 0, or
// 1 with one line on standard error when there is no display or no font.
int RunDesktop(const DesktopOptions& options, const DesktopSetup& setup,
               const DesktopAutomation& automation = {});

// The interactive game with default options.
int RunDesktop(const std::string& prefsPath, const DesktopSetup& setup);

}  // namespace engine::sdl
