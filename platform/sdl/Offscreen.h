#pragma once
// Draws a draw list exactly as the desktop window would, into memory instead of a window: for
// tests of the look, and pictures without a display.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/FrontEnd.h"
#include "platform/sdl/TextExtent.h"

namespace engine::sdl {

struct RenderedFrame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // opaque, rows top to bottom

    // Throws std::out_of_range outside the picture.
    Rgba8 At(int x, int y) const;
};

struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// A picture in memory that frames are drawn into one after another, as into the window.
class OffscreenCanvas {
  public:
    // nullptr, with the reason in `error`, when no font is installed or SDL cannot draw.
    static std::unique_ptr<OffscreenCanvas> Open(int width, int height, std::string& error);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    // Throws std::runtime_error when the font cannot be opened (as the window's drawing does).
    void Draw(const DrawList& frame);
    // Repaints only what differs from the frame drawn last; returns the repainted pixels.
    PixelRect DrawChanges(const DrawList& frame);
    // The rectangles the last drawing repainted, each on its own (DrawChanges returns the box
    // around them all).
    std::vector<PixelRect> Repainted() const;
    RenderedFrame Picture() const;

    // Where a text command's letters would land in this picture, in pixels from its left edge.
    // nullopt for a command that draws no letters. Throws as Draw does.
    std::optional<TextExtent> MeasureText(const DrawCommand& c);

  private:
    struct Parts;
    explicit OffscreenCanvas(std::unique_ptr<Parts> parts);
    std::unique_ptr<Parts> parts_;
};

// nullopt, with the reason in `error`, when no font is installed or SDL cannot draw.
std::optional<RenderedFrame> RenderOffscreen(const DrawList& frame, int width, int height,
                                             std::string& error);

bool SavePng(const RenderedFrame& picture, const std::string& path, std::string& error);
// Reads a PNG (for checks of screenshots); nullopt with the reason when it cannot.
std::optional<RenderedFrame> LoadPng(const std::string& path, std::string& error);

}  // namespace engine::sdl
