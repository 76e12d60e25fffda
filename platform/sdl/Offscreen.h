#pragma once
// Draws a draw list exactly as the desktop window would, into memory instead of a window: for
// tests of the look, and pictures without a display.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/FrontEnd.h"

namespace engine::sdl {

struct RenderedFrame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // opaque, rows top to bottom

    // Throws std::out_of_range outside the picture.
    Color32 At(int x, int y) const;
};

// nullopt, with the reason in `error`, when no font is installed or SDL cannot draw.
std::optional<RenderedFrame> RenderOffscreen(const DrawList& frame, int width, int height,
                                             std::string& error);

bool SavePng(const RenderedFrame& picture, const std::string& path, std::string& error);
// Reads a PNG (for checks of screenshots); nullopt with the reason when it cannot.
std::optional<RenderedFrame> LoadPng(const std::string& path, std::string& error);

}  // namespace engine::sdl
