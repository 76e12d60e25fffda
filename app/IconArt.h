#pragma once
// The game's icon, drawn from its own look: one found-word letter tile on the game's
// background. Both the browser build's icons and the desktop's come from this one drawing.
#include <string>
#include <vector>

#include "platform/engine/FrontEnd.h"
#include "services/Look.h"

namespace wordloop::icon {

enum class Shape {
    Any,       // the tile fills most of the square
    Maskable,  // the tile keeps inside the central circle a launcher's mask always shows
};

// The icon as a draw list for a square picture of any size (the renderer fits the portrait
// canvas into it; everything is placed around the canvas's centre).
engine::DrawList Frame(Shape shape);

// Every picture the builds need: file name, side in pixels, shape.
struct Picture {
    std::string file;
    int size = 0;
    Shape shape = Shape::Any;
    // The look it is drawn in: the browser tab's icon has a dark twin for a dark system.
    LookShown look = LookShown::Light;
};
std::vector<Picture> WebPictures();
std::vector<Picture> DesktopPictures();  // file is "<size>x<size>/apps/wordloop.png" (hicolor)

}  // namespace wordloop::icon
