/*
 * Keeps process-wide quit, frame-rate and vsync settings in one function-local static and a wake
 * callback in another. The mutex guards the callback alone, which worker threads may call; the
 * settings are plain fields.
 */
#include "platform/engine/App.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "platform/engine/EngineState.h"

namespace engine {

namespace {

struct AppState {
    bool quit = false;
    int fps = -1;
    int vsync = 1;
    bool insideAuthoringEditor = false;
};

AppState& AppControl() {
    static AppState state;
    return state;
}

}  // namespace

void ResetAppControl() {
    // Whether we are inside the editor is a property of the process and stays.
    AppControl().quit = false;
    AppControl().fps = -1;
    AppControl().vsync = 1;
}

namespace {

struct WakeHandler {
    std::mutex lock;
    std::function<void()> handler;
};

WakeHandler& Waker() {
    static WakeHandler waker;
    return waker;
}

}  // namespace

void App::WakeFromAnyThread() {
    WakeHandler& waker = Waker();
    // Held while the handler runs, so a replaced handler is no longer running once SetWakeHandler
    // returns. The handler must not call either function itself, as this mutex is not recursive.
    const std::lock_guard<std::mutex> hold(waker.lock);
    if (waker.handler) {
        waker.handler();
    }
}

void App::SetWakeHandler(std::function<void()> handler) {
    WakeHandler& waker = Waker();
    const std::lock_guard<std::mutex> hold(waker.lock);
    waker.handler = std::move(handler);
}

void App::RequestQuit() {
    AppControl().quit = true;
}
bool App::quitRequested() {
    return AppControl().quit;
}
int FramePolicy::fps() {
    return AppControl().fps;
}
void FramePolicy::SetFps(int fps) {
    // Zero and negative rates all become -1, the value a reset restores.
    AppControl().fps = fps > 0 ? fps : -1;
}
bool App::insideAuthoringEditor() {
    return AppControl().insideAuthoringEditor;
}
void App::SetInsideAuthoringEditorForTests(bool inside) {
    AppControl().insideAuthoringEditor = inside;
}

int FramePolicy::vsync() {
    return AppControl().vsync;
}
void FramePolicy::SetVsync(int count) {
    // Out-of-range counts are pulled to the nearest end: 9 becomes 4, -1 becomes 0.
    AppControl().vsync = std::clamp(count, 0, 4);
}

}  // namespace engine
