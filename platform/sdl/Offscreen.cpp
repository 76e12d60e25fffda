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
    TtfUse() : ok_(TTF_Init() == 0) {}
    ~TtfUse() {
        if (ok_) {
            TTF_Quit();
        }
    }
    TtfUse(const TtfUse&) = delete;
    TtfUse& operator=(const TtfUse&) = delete;
    bool ok() const { return ok_; }

  private:
    bool ok_;
};

}  // namespace

Color32 RenderedFrame::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        throw std::out_of_range("pixel outside the picture");
    }
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

std::optional<RenderedFrame> RenderOffscreen(const DrawList& frame, int width, int height,
                                             std::string& error) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        error = "the picture's size must be 1 to 8192 pixels a side";
        return std::nullopt;
    }
    const std::optional<FoundFont> font = FindFont(GameFonts());
    if (!font) {
        error = MissingFontMessage(GameFonts());
        return std::nullopt;
    }
    const TtfUse ttf;
    if (!ttf.ok()) {
        error = std::string("cannot start the text renderer: ") + TTF_GetError();
        return std::nullopt;
    }
    const SurfaceHandle surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        error = std::string("cannot make the picture: ") + SDL_GetError();
        return std::nullopt;
    }
    RenderedFrame out;
    {
        const RendererHandle renderer(SDL_CreateSoftwareRenderer(surface.get()));
        if (!renderer) {
            error = std::string("cannot draw the picture: ") + SDL_GetError();
            return std::nullopt;
        }
        SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
        try {
            FrameRenderer drawer(renderer.get(), *font);
            drawer.Draw(frame, width, height);
        } catch (const std::runtime_error& e) {
            error = e.what();
            return std::nullopt;
        }
        SDL_RenderFlush(renderer.get());
    }
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        std::memcpy(out.rgba.data() + static_cast<std::size_t>(y) * width * 4,
                    static_cast<const uint8_t*>(surface->pixels) +
                        static_cast<std::ptrdiff_t>(y) * surface->pitch,
                    static_cast<std::size_t>(width) * 4);
    }
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) {
        out.rgba[i] = 255;
    }
    return out;
}

bool SavePng(const RenderedFrame& picture, const std::string& path, std::string& error) {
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
