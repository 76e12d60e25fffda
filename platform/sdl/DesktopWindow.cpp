#include "platform/sdl/DesktopWindow.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/engine/FrontEnd.h"

namespace engine::sdl {
namespace {

std::runtime_error SdlFailure(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

// The starting size in points: portrait at the canvas's aspect, a share of the usable height,
// never wider than the usable width.
SDL_Rect StartSize() {
    SDL_Rect usable{0, 0, 1280, 800};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        SDL_GetDisplayBounds(0, &usable);
    }
    float h = static_cast<float>(usable.h) * DesktopWindow::kShareOfUsableHeight;
    float w = h * kCanvasWidth / kCanvasHeight;
    if (w > static_cast<float>(usable.w) * 0.95f) {
        w = static_cast<float>(usable.w) * 0.95f;
        h = w * kCanvasHeight / kCanvasWidth;
    }
    return {usable.x, usable.y, std::max(180, static_cast<int>(std::lround(w))),
            std::max(320, static_cast<int>(std::lround(h)))};
}

// Why SDL found no display: none named, or the named one cannot be reached (its server is
// gone), which asks for a different fix.
std::string NoDisplayReason() {
    for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY"}) {
        const char* value = SDL_getenv(name);
        if (value != nullptr && *value != '\0') {
            return std::string("cannot connect to the display '") + value + "' (" + name + ")";
        }
    }
    return "no display (is DISPLAY or WAYLAND_DISPLAY set?)";
}

bool Set(const char* name) {
    const char* value = SDL_getenv(name);
    return value != nullptr && *value != '\0';
}

// Keeps SDL to the window systems that can be reached, so that none of their libraries writes
// a complaint of its own to standard error before the game's one line: Wayland's needs its
// runtime folder (or a socket's full path), X a display named. An explicit SDL_VIDEODRIVER
// stands as it is. Returns whether SDL was kept to X.
bool ReachableDriversOnly() {
    if (SDL_getenv("SDL_VIDEODRIVER") != nullptr) {
        return false;
    }
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if (Set("XDG_RUNTIME_DIR") || (wayland != nullptr && wayland[0] == '/')) {
        return false;
    }
    if (!Set("DISPLAY")) {
        throw std::runtime_error("cannot open a window: " + NoDisplayReason());
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    return true;
}

// Whether the window has more pixels than points (a high-density display).
bool HighDensity(SDL_Window* window) {
#if SDL_VERSION_ATLEAST(2, 26, 0)
    int w = 0;
    int h = 0;
    int pw = 0;
    int ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    return pw > w || ph > h;
#else
    (void)window;
    return false;
#endif
}

}  // namespace

SdlSession::SdlSession() {
    SDL_SetHint(SDL_HINT_APP_NAME, "Wordloop");
    // A calm windowed game: let the desktop compositor and the screen saver do their work.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The game reads keys, never typed text, so it needs no compose table; reading the
    // locale's table was a fifth of everything start-up did. Only this process sees it.
    SDL_setenv("XCOMPOSEFILE", "/dev/null", 1);
    const bool onlyX = ReachableDriversOnly();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (onlyX) {
            throw std::runtime_error("cannot open a window: " + NoDisplayReason());
        }
        throw SdlFailure("cannot open a window (no display?)");
    }
    // Without a display SDL falls back to drivers that draw nowhere; a game nobody can see
    // would run on forever. Only an explicit request gets them.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        SDL_Quit();
        throw std::runtime_error("cannot open a window: " + NoDisplayReason());
    }
    if (TTF_Init() != 0) {
        SDL_Quit();
        throw std::runtime_error(std::string("cannot start the text renderer: ") + TTF_GetError());
    }
    ttf_ = true;
    image_ = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
}

SdlSession::~SdlSession() {
    if (image_) {
        IMG_Quit();
    }
    if (ttf_) {
        TTF_Quit();
    }
    SDL_Quit();
}

DesktopWindow::DesktopWindow(const std::string& title) {
    const SDL_Rect size = StartSize();
    window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   size.w, size.h,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) {
        throw SdlFailure("cannot open a window");
    }
    SDL_SetWindowMinimumSize(window_.get(), 180, 320);
    // SDL's software renderer by default: the game draws a few flat 2D layers and repaints
    // only what changed, which a CPU does in well under a millisecond a frame, while an OpenGL
    // renderer costs a driver load at start (on a GPU-less machine Mesa's llvmpipe: about
    // 90 ms and 55 MB) for no gain. Probing the GL renderer's name would pay that load first.
    // SDL_RENDER_DRIVER still picks another renderer (SDL reads it before these flags).
    // The exception is a high-density display: SDL's software surface is in points there,
    // which would blur the game, so a GPU renderer draws it in real pixels.
    if (!HighDensity(window_.get())) {
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer_) {
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
    }
    if (!renderer_) {
        throw SdlFailure("cannot draw in the window");
    }
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
}

void DesktopWindow::ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void DesktopWindow::ApplyVSync(int count) {
    const int want = count > 0 ? 1 : 0;
    if (want != vsync_) {
        SDL_RenderSetVSync(renderer_.get(), want);
        vsync_ = want;
    }
}

Vec2 DesktopWindow::PointsToScreen(float x, float y) const {
    int ww = 0;
    int wh = 0;
    int pw = 0;
    int ph = 0;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    SDL_GetRendererOutputSize(renderer_.get(), &pw, &ph);
    if (ww <= 0 || wh <= 0) {
        return {x, static_cast<float>(ph) - y};
    }
    const float sx = static_cast<float>(pw) / static_cast<float>(ww);
    const float sy = static_cast<float>(ph) / static_cast<float>(wh);
    return {x * sx, static_cast<float>(ph) - y * sy};
}

Vec2 DesktopWindow::ScreenToPoints(Vec2 screenPx) const {
    int ww = 0;
    int wh = 0;
    int pw = 0;
    int ph = 0;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    SDL_GetRendererOutputSize(renderer_.get(), &pw, &ph);
    if (pw <= 0 || ph <= 0) {
        return {screenPx.x, static_cast<float>(wh) - screenPx.y};
    }
    const float sx = static_cast<float>(ww) / static_cast<float>(pw);
    const float sy = static_cast<float>(wh) / static_cast<float>(ph);
    return {screenPx.x * sx, (static_cast<float>(ph) - screenPx.y) * sy};
}

Vec2 DesktopWindow::TouchToScreen(float nx, float ny) const {
    int pw = 0;
    int ph = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &pw, &ph);
    return {nx * static_cast<float>(pw), (1.0f - ny) * static_cast<float>(ph)};
}

}  // namespace engine::sdl
