#pragma once
// The narrow interface between the engine and a front end (headless, SDL2 desktop, browser).
// The front end owns the loop: it feeds pointer events to the engine, calls Engine::Frame once
// per frame, presents the frame's draw list and plays the mixed audio.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Math.h"
#include "platform/engine/ScreenDescription.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Ui.h"

namespace engine {

// The portrait canvas; the one in use now is CurrentCanvas().
constexpr float kCanvasWidth = kPortraitCanvas.x;
constexpr float kCanvasHeight = kPortraitCanvas.y;

// One thing to draw, in canvas units with the origin at the canvas's top-left and y DOWN
// (the form every raster API wants). Rotation is about the centre, degrees counter-clockwise
// as seen on screen.
struct DrawCommand {
    enum class Kind { Sprite, Text };
    Kind kind = Kind::Sprite;
    Vec2 center;
    Vec2 size;
    float angle = 0.0f;
    Color color;            // tint (sprite) or text colour, alpha already multiplied by groups
    SpriteRef sprite;       // Sprite: null means a plain filled rectangle
    std::string text;       // Text
    float fontSize = 0.0f;  // Text, canvas units (scale applied)
    bool bold = true;
    TextAlign align = TextAlign::Center;
    float fitMargin = 0.0f;     // Text, canvas units: kept free inside the left and right edges
    Color outlineColor;         // Text, alpha already multiplied by groups
    float outlineWidth = 0.0f;  // Text, canvas units; 0 = none
    bool operator==(const DrawCommand& o) const;
};

struct DrawList {
    Color clearColor{0, 0, 0, 1};
    std::vector<DrawCommand> commands;
    // Set by the engine when this is exactly the list it presented the frame before, so a
    // front end that keeps what it was given need not copy or compare it again.
    bool sameAsLastFrame = false;
    // The picture alone: whether it repeats the last one is not part of it.
    bool operator==(const DrawList& o) const {
        return clearColor == o.clearColor && commands == o.commands;
    }
};

// How the canvas for a screen of w x h pixels (CanvasFor) fits it: uniform scale, letterboxed,
// centred.
struct CanvasFit {
    Vec2 canvas = kPortraitCanvas;
    float scale = 1.0f;
    float offsetX = 0.0f;  // pixels from the screen's left to the canvas's left
    float offsetY = 0.0f;  // pixels from the screen's bottom to the canvas's bottom
    static CanvasFit For(float screenWidth, float screenHeight);
    Vec2 ScreenToCanvas(Vec2 screenPx) const;  // both y up
    Vec2 CanvasToScreen(Vec2 canvas) const;    // both y up
};

class FrontEnd {
  public:
    virtual ~FrontEnd() = default;
    // The screen (window drawable) size in pixels.
    virtual Vec2 ScreenSize() const = 0;
    virtual void Present(const DrawList& frame) = 0;
    virtual Mixer& mixer() = 0;
    // A front end that sleeps while nothing changes wants to know when a frame repeats the
    // last: the engine then compares each frame's draw list with the one before
    // (DrawList::sameAsLastFrame, Engine::SecondsUntilDue). One that draws every frame anyway
    // spares that work, and every frame counts as changed.
    virtual bool restsWhenStill() const { return false; }
    // A front end that tells what is on screen in words (a screen reader's mirror) is handed
    // the game's description after every frame that changed it; others are spared the work.
    virtual bool describesScreen() const { return false; }
    virtual void Describe(const ScreenDescription&) {}
};

}  // namespace engine
