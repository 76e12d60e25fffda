/*
 * Renders draw lists through FrameRenderer into an SDL surface in memory, and moves the resulting
 * pixels to and from PNG files. Open prepares the surface and its software renderer; the
 * FrameRenderer itself is built by the first call that draws or measures, so a font that fails to
 * open shows up there and not in Open. Picture copies the surface out as tightly packed RGBA rows,
 * the layout that At and SavePng rely on and LoadPng also produces.
 */
#include "platform/sdl/Offscreen.h"

#include <SDL_image.h>

#include <cstring>
#include <stdexcept>

#include "platform/sdl/FontLocator.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/sdl/SdlHandles.h"

namespace engine::sdl {
namespace {

// SDL_ttf for one call; it counts its users, so this nests inside a running desktop too.
class TtfUse {
  public:
    // The result is kept so that the destructor calls TTF_Quit only for an init that succeeded,
    // which keeps SDL_ttf's count balanced.
    TtfUse() : ok_(TTF_Init() == 0) {}
    ~TtfUse() {
        if (ok_) {
            TTF_Quit();
        }
    }
    // A copy would call TTF_Quit a second time for a single TTF_Init.
    TtfUse(const TtfUse&) = delete;
    TtfUse& operator=(const TtfUse&) = delete;
    bool ok() const { return ok_; }

  private:
    bool ok_;
};

}  // namespace

Rgba8 RenderedFrame::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        throw std::out_of_range("pixel outside the picture");
    }
    // Four bytes per pixel with no padding between rows: in a picture 10 wide, At(3, 2) starts at
    // byte (2 * 10 + 3) * 4 = 92. The cast comes first so the product is computed in size_t, not
    // int.
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// Members are destroyed in reverse order, so the declaration order matters: the drawer goes before
// the renderer, the renderer before the surface, and SDL_ttf is quit last. An early return from
// Open relies on this to clean up a half-built set.
struct OffscreenCanvas::Parts {
    TtfUse ttf;
    SurfaceHandle surface;
    RendererHandle renderer;
    std::optional<FrameRenderer> drawer;
    FoundFont font;
};

OffscreenCanvas::OffscreenCanvas(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

OffscreenCanvas::~OffscreenCanvas() {
    if (parts_) {
        // The drawer's textures go before their renderer, the renderer before its surface.
        parts_->drawer.reset();
        parts_->renderer.reset();
    }
}

std::unique_ptr<OffscreenCanvas> OffscreenCanvas::Open(int width, int height, std::string& error) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        error = "the picture's size must be 1 to 8192 pixels a side";
        return nullptr;
    }
    // Looked up before anything of SDL is started, so a missing font is reported with nothing to
    // undo.
    const std::optional<FoundFont> font = FindFont(GameFonts());
    if (!font) {
        error = MissingFontMessage(GameFonts());
        return nullptr;
    }
    auto parts = std::make_unique<Parts>();
    if (!parts->ttf.ok()) {
        error = std::string("cannot start the text renderer: ") + TTF_GetError();
        return nullptr;
    }
    // RGBA32 means the bytes lie in memory as R, G, B, A whatever the machine's byte order, so
    // Picture can copy rows unconverted.
    parts->surface.reset(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!parts->surface) {
        error = std::string("cannot make the picture: ") + SDL_GetError();
        return nullptr;
    }
    parts->renderer.reset(SDL_CreateSoftwareRenderer(parts->surface.get()));
    if (!parts->renderer) {
        error = std::string("cannot draw the picture: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(parts->renderer.get(), SDL_BLENDMODE_BLEND);
    parts->font = *font;
    // The constructor is private, which make_unique could not call.
    return std::unique_ptr<OffscreenCanvas>(new OffscreenCanvas(std::move(parts)));
}

void OffscreenCanvas::Draw(const DrawList& frame) {
    if (!parts_->drawer) {
        parts_->drawer.emplace(parts_->renderer.get(), parts_->font);
    }
    parts_->drawer->Draw(frame, parts_->surface->w, parts_->surface->h);
}

PixelRect OffscreenCanvas::DrawChanges(const DrawList& frame) {
    // With no drawer yet there is no earlier frame to compare with, so everything is drawn and the
    // whole picture is reported as repainted.
    if (!parts_->drawer) {
        Draw(frame);
        return {0, 0, parts_->surface->w, parts_->surface->h};
    }
    const SDL_Rect r = parts_->drawer->DrawChanges(frame, parts_->surface->w, parts_->surface->h);
    return {r.x, r.y, r.w, r.h};
}

std::vector<PixelRect> OffscreenCanvas::Repainted() const {
    std::vector<PixelRect> out;
    if (parts_->drawer) {
        for (const SDL_Rect& r : parts_->drawer->repainted()) {
            out.push_back({r.x, r.y, r.w, r.h});
        }
    }
    return out;
}

std::optional<TextExtent> OffscreenCanvas::MeasureText(const DrawCommand& c) {
    if (!parts_->drawer) {
        parts_->drawer.emplace(parts_->renderer.get(), parts_->font);
    }
    return parts_->drawer->MeasureText(c, parts_->surface->w, parts_->surface->h);
}

RenderedFrame OffscreenCanvas::Picture() const {
    // SDL batches render commands; without the flush the surface could still lack the latest
    // drawing.
    SDL_RenderFlush(parts_->renderer.get());
    const SDL_Surface& surface = *parts_->surface;
    RenderedFrame out;
    out.width = surface.w;
    out.height = surface.h;
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    // Copied row by row because the surface's pitch may be larger than width * 4, while the output
    // has no padding.
    for (int y = 0; y < out.height; ++y) {
        std::memcpy(out.rgba.data() + static_cast<std::size_t>(y) * out.width * 4,
                    static_cast<const uint8_t*>(surface.pixels) +
                        static_cast<std::ptrdiff_t>(y) * surface.pitch,
                    static_cast<std::size_t>(out.width) * 4);
    }
    // Alpha is every fourth byte, starting at 3; it is overwritten because the picture is promised
    // to be opaque whatever blending left there.
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) {
        out.rgba[i] = 255;
    }
    return out;
}

std::optional<RenderedFrame> RenderOffscreen(const DrawList& frame, int width, int height,
                                             std::string& error) {
    const std::unique_ptr<OffscreenCanvas> canvas = OffscreenCanvas::Open(width, height, error);
    if (!canvas) {
        return std::nullopt;
    }
    // Only runtime_error, which Draw throws for a font it cannot open, becomes an error message;
    // other exceptions pass through to the caller.
    try {
        canvas->Draw(frame);
    } catch (const std::runtime_error& e) {
        error = e.what();
        return std::nullopt;
    }
    return canvas->Picture();
}

bool SavePng(const RenderedFrame& picture, const std::string& path, std::string& error) {
    // The surface borrows the picture's pixels without copying or owning them, so the picture must
    // outlive it. The const_cast is only to fit SDL's signature: saving just reads them.
    const SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(picture.rgba.data()), picture.width, picture.height, 32,
        picture.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        error = "cannot write '" + path + "': " + SDL_GetError();
        return false;
    }
    return true;
}

std::optional<RenderedFrame> LoadPng(const std::string& path, std::string& error) {
    const SurfaceHandle loaded(IMG_Load(path.c_str()));
    // A failed load and a failed conversion both leave this null and share one error path.
    // Converting lets the copy below assume four bytes per pixel whatever the PNG's own format;
    // alpha stays as the file has it, unlike in Picture.
    const SurfaceHandle rgba(
        loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    if (!rgba) {
        error = "cannot read '" + path + "': " + SDL_GetError();
        return std::nullopt;
    }
    RenderedFrame out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        std::memcpy(out.rgba.data() + static_cast<std::size_t>(y) * out.width * 4,
                    static_cast<const uint8_t*>(rgba->pixels) +
                        static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(out.width) * 4);
    }
    return out;
}

}  // namespace engine::sdl
