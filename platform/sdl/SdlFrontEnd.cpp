#include "platform/sdl/SdlFrontEnd.h"

#include <SDL_image.h>

#include <vector>

namespace engine::sdl {

SdlFrontEnd::SdlFrontEnd(SDL_Renderer* renderer, FoundFont font, SdlMixer& mixer)
    : renderer_(renderer), frameRenderer_(renderer, std::move(font)), mixer_(mixer) {
    // SDL's software renderer draws into the window's own surface, which keeps its pixels from
    // one present to the next: a frame there needs only its changes painted. Other renderers
    // may hand back a different or undefined back buffer each frame, so they draw it all.
    SDL_RendererInfo info{};
    keepsPixels_ =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Vec2 SdlFrontEnd::ScreenSize() const {
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
        return {0, 0};
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlFrontEnd::ForgetTextures() {
    frameRenderer_.ForgetTextures();
    dirty_ = true;
}

void SdlFrontEnd::Present(const DrawList& frame) {
    ++presented_;
    const Vec2 size = ScreenSize();
    const int w = static_cast<int>(size.x);
    const int h = static_cast<int>(size.y);
    if (wholeFrames_ > 0) {
        --wholeFrames_;
        dirty_ = true;
    }
    const bool unchanged = shownIsLast_ ? frame.sameAsLastFrame : frame == shown_;
    if (!dirty_ && w == shownWidth_ && h == shownHeight_ && unchanged) {
        shownIsLast_ = true;
        return;
    }
    if (w <= 0 || h <= 0) {
        shownIsLast_ = false;
        return;  // minimised: nothing to draw into
    }
    if (keepsPixels_ && !dirty_ && w == shownWidth_ && h == shownHeight_) {
        frameRenderer_.DrawChanges(frame, w, h);
        PresentChanges();
    } else {
        frameRenderer_.Draw(frame, w, h);
        SDL_RenderPresent(renderer_);
    }
    shown_ = frame;
    shownIsLast_ = true;
    shownWidth_ = w;
    shownHeight_ = h;
    dirty_ = false;
    ++drawn_;
}

void SdlFrontEnd::PresentChanges() {
    // A present copies the whole window to the window system, which on X is the server's work
    // on top of ours: hand it only the rectangles that were repainted. The software renderer
    // draws into the window's own surface, so flushing it and updating those rectangles is
    // its present, cut down.
    const std::vector<SDL_Rect>& rects = frameRenderer_.repainted();
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    if (window == nullptr) {
        SDL_RenderPresent(renderer_);
        return;
    }
    if (rects.empty()) {
        return;  // the changes fell outside the window: it shows the frame already
    }
    if (SDL_RenderFlush(renderer_) != 0 ||
        SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size())) != 0) {
        SDL_RenderPresent(renderer_);
    }
}

bool SdlFrontEnd::Screenshot(const std::string& path, std::string& error) {
    const Vec2 size = ScreenSize();
    const int w = static_cast<int>(size.x);
    const int h = static_cast<int>(size.y);
    if (w <= 0 || h <= 0) {
        error = "the window has no area to capture";
        return false;
    }
    // What is presented cannot be read back; the same frame is drawn again and read before
    // it is presented.
    frameRenderer_.Draw(shown_, w, h);
    const SurfaceHandle surface(
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    bool ok = surface != nullptr && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                                         surface->pixels, surface->pitch) == 0;
    if (ok) {
        // The window has no meaningful alpha: the picture is opaque, as seen.
        for (int y = 0; y < h; ++y) {
            auto* row = static_cast<uint8_t*>(surface->pixels) +
                        static_cast<std::ptrdiff_t>(y) * surface->pitch;
            for (int x = 0; x < w; ++x) {
                row[x * 4 + 3] = 255;
            }
        }
    }
    if (ok && IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        ok = false;
    }
    if (!ok) {
        error = "cannot write the screenshot '" + path + "': " + SDL_GetError();
    }
    SDL_RenderPresent(renderer_);
    shownWidth_ = w;
    shownHeight_ = h;
    return ok;
}

}  // namespace engine::sdl
