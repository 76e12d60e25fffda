/*
 * Finds a font, builds the window, sound, engine and input as one object, and runs the caller's
 * setup before starting the engine. After that the frames belong either to the automation
 * callback, which steps them through a driver, or to the interactive loop. Both use the same
 * input, mixer and pacer, so they differ in who asks for a frame and in how long it lasts.
 * Everything is torn down when the run returns.
 */
#include "platform/sdl/Desktop.h"

#include <chrono>
#include <cmath>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <thread>

#include "platform/sdl/ClipboardShare.h"
#include "platform/sdl/DesktopInput.h"
#include "platform/sdl/DesktopWindow.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/FrameLoop.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/HandCursor.h"
#include "platform/sdl/KeyMap.h"
#include "platform/sdl/LeakCheck.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "platform/sdl/SdlLoopHost.h"
#include "platform/sdl/SdlMixer.h"
#include "platform/sqlite/SqlitePrefs.h"

namespace engine::sdl {
namespace {

using Clock = std::chrono::steady_clock;

// The steady clock never jumps back, but its zero point is arbitrary, so only differences between
// two of these values mean anything.
double Seconds(Clock::time_point t) {
    return std::chrono::duration<double>(t.time_since_epoch()).count();
}

// Sleeps for `seconds` (a precise wait, never a busy loop).
void SleepFor(double seconds) {
    // A frame that is already late may give zero or less, and then the next one starts at once.
    if (seconds > 0.0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
}

// Everything a desktop run holds, built and torn down in order: the engine goes first, so its
// audio sources leave the mixer while the mixer still exists.
struct Desktop {
    Desktop(const DesktopOptions& options, FoundFont font)
        : window(options.title),
          frontEnd(window.renderer(), std::move(font), mixer),
          engine(frontEnd, OpenSqlitePrefs(options.prefsPath)),
          input(engine, window, frontEnd) {}

    // Members are built in this order, whatever the constructor's list says, and destroyed in
    // reverse. The session stays first because the window needs SDL running, both when it opens
    // and when its handles are freed.
    SdlSession session;
    DesktopWindow window;
    ClipboardShareInstall share;  // after the window: SDL's video is up
    SdlMixer mixer;
    SdlFrontEnd frontEnd;
    Engine engine;
    DesktopInput input;
    FramePacer pacer;
    HandCursor cursor;

    void Frame(double dt) {
        engine.Frame(dt);
        cursor.Update(engine, window);
    }

    // Sleeps until the next frame is due.
    void Pace() {
        // The setting is read again after every frame, so a change made by the game takes hold
        // without a restart.
        window.ApplyVSync(FramePolicy::vsync());
        SleepFor(pacer.SleepAfterFrame(Seconds(Clock::now()), FramePolicy::fps()));
    }
};

class Driver : public DesktopDriver {
  public:
    // Given to the engine however long the frame really took: 90 calls move the game on by 1.5 s,
    // even on a slow machine.
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit Driver(Desktop& d) : d_(d) {}

    Engine& engine() override { return d_.engine; }
    void RunFrame() override {
        // Once the run has ended this returns without pacing, so a loop that waits for something
        // in the game must also check running().
        if (!running()) {
            return;
        }
        d_.pacer.BeginFrame(Seconds(Clock::now()));
        // The result is not needed here: a close read now still lets this frame finish, and the
        // next call stops at the check above.
        d_.input.Pump();
        d_.Frame(kFrameSeconds);
        d_.mixer.Open();
        d_.Pace();
    }
    void InjectPointer(PointerAction action, Vec2 screenPx) override {
        // Undoes the conversion that the input applies later. SDL's mouse events hold whole
        // points, so precision can be lost: at 2 pixels a point, x = 301 becomes 150.5, rounds to
        // 151 and comes back as 302.
        const Vec2 p = d_.window.ScreenToPoints(screenPx);
        const int x = static_cast<int>(std::lround(p.x));
        const int y = static_cast<int>(std::lround(p.y));
        SDL_Event e{};
        if (action == PointerAction::Move) {
            e.type = SDL_MOUSEMOTION;
            e.motion.windowID = d_.window.id();
            // Must not be SDL's touch mouse id, since the input drops events that carry it.
            e.motion.which = 0;
            e.motion.state = held_ ? SDL_BUTTON_LMASK : 0;
            e.motion.x = x;
            e.motion.y = y;
            e.motion.xrel = x - lastX_;
            e.motion.yrel = y - lastY_;
        } else {
            const bool press = action == PointerAction::Press;
            e.type = press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.windowID = d_.window.id();
            e.button.which = 0;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = press ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
            held_ = press;
        }
        e.common.timestamp = SDL_GetTicks();
        lastX_ = x;
        lastY_ = y;
        // Only queued: the engine hears of it in the next RunFrame, and several moves queued
        // before that arrive as one.
        SDL_PushEvent(&e);
    }
    void InjectKey(const KeyPress& press) override {
        SDL_Event e = KeyDownEventOf(press, d_.window.id());
        SDL_PushEvent(&e);
    }
    Vec2 ScreenSize() const override { return d_.frontEnd.ScreenSize(); }
    bool Screenshot(const std::string& path, std::string& error) override {
        return d_.frontEnd.Screenshot(path, error);
    }
    // Both are checked because the game can ask to quit by itself, with no window event.
    bool running() const override { return !d_.input.closed() && !App::quitRequested(); }
    std::vector<std::string> TakeOneShots() override { return d_.mixer.TakeOneShots(); }

  private:
    Desktop& d_;
    bool held_ = false;
    int lastX_ = 0;
    int lastY_ = 0;
};

void RunInteractive(Desktop& d) {
    // Audio starts once the first frame is up: opening the device never delays the window.
    SdlLoopHost host(
        d.input, d.window, [&d] { d.cursor.Update(d.engine, d.window); }, [&d] { d.mixer.Open(); },
        [&d] { return d.frontEnd.owesWholeFrames(); });
    // A thread's finished work ends the rest like input: an event of the game's own.
    App::SetWakeHandler([] {
        SDL_Event wake{};
        wake.type = SDL_USEREVENT;
        SDL_PushEvent(&wake);
    });
    FrameLoop(d.engine, host, d.pacer).Run();
    // Taken back while SDL is still up, before the desktop's teardown ends it.
    App::SetWakeHandler(nullptr);
}

}  // namespace

int RunDesktop(const DesktopOptions& options, const DesktopSetup& setup,
               const DesktopAutomation& automation) {
    // Looked for before anything opens, so a missing font ends the run without a window flashing
    // up.
    const std::optional<FoundFont> font = FindFont(GameFonts());
    if (!font) {
        std::cerr << options.programName << ": " << MissingFontMessage(GameFonts()) << '\n';
        return 1;
    }
    std::unique_ptr<Desktop> desktop;
    try {
        // Only failures while building become a message and exit code 1; what setup or the frames
        // throw goes on to the caller.
        desktop = std::make_unique<Desktop>(options, *font);
        KeepLoadedLibrariesForLeakCheck();
    } catch (const std::runtime_error& e) {
        std::cerr << options.programName << ": " << e.what() << '\n';
        return 1;
    }
    if (setup) {
        setup(desktop->engine);
    }
    desktop->engine.Start();
    if (automation) {
        Driver driver(*desktop);
        return automation(driver);
    }
    RunInteractive(*desktop);
    return 0;
}

int RunDesktop(const std::string& prefsPath, const DesktopSetup& setup) {
    DesktopOptions options;
    options.prefsPath = prefsPath;
    return RunDesktop(options, setup);
}

}  // namespace engine::sdl
