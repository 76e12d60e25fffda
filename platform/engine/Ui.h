#pragma once
// The 2D user-interface toolkit: images, text labels, buttons, sliders, groups, pointer events.
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Pointer.h"
#include "platform/engine/Sprite.h"

namespace engine {

class Transform;

// Where the pointer is, for a pointer call.
struct PointerAt {
    Vec2 screen;  // pixels, y up
    Vec2 canvas;  // canvas units, y up
};

// Takes the pointer: a press on it (or on a child that takes none itself), the moves while
// that press is held, and its release.
class PointerTarget {
  public:
    virtual ~PointerTarget() = default;
    virtual void OnPointer(PointerAction action, const PointerAt& at) = 0;
};

// Anything drawn. takesInput: whether it takes pointer input (and so hides what lies under).
class Drawn : public Component {
  public:
    Color color{1, 1, 1, 1};
    bool takesInput = true;
};

class Image : public Drawn {
  public:
    SpriteRef sprite;  // null: a plain rectangle in `color`
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Image>(*this); }
};

enum class TextAlign { Left, Center, Right };

class Text : public Drawn {
  public:
    Text() { takesInput = false; }
    std::string text;
    float fontSize = 48.0f;  // canvas units
    bool bold = true;
    TextAlign alignment = TextAlign::Center;
    // Kept at least this far (canvas units) inside the rectangle's left and right edges: a text
    // that would come closer is drawn smaller until it fits.
    float fitMargin = 0.0f;
    // A band of this colour and width (canvas units) around every letter, inside the fit; 0:
    // none.
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0.0f;
    void SetRgba8(Rgba8 c) { color = Color::From(c); }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Text>(*this); }
};

// Alpha and input for a whole subtree (panels fade through it; whether a panel takes input is
// its own "isHidden", asked by the hit test).
class Fade : public Component {
  public:
    float alpha = 1.0f;
    bool takesInput = true;  // false: nothing in the subtree takes pointer input
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Fade>(*this); }
};

// Clicks when a press that started on it is released over it. Its Image (same object) is the
// hit area; while pressed the image is tinted `pressedTint` and scaled by `pressedScale`.
class Button : public Component, public PointerTarget {
  public:
    Event<> onClick;
    bool enabled = true;
    // The screen's main button: where the keyboard focus starts, and what Enter and Space press
    // while no focus ring shows.
    bool primary = false;
    Color pressedTint{0.85f, 0.85f, 0.85f, 1.0f};
    float pressedScale = 0.96f;
    bool pressed() const { return pressed_; }

    void OnPointer(PointerAction action, const PointerAt& at) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Button>(*this); }

  private:
    void ShowPressed(bool pressed);
    bool pressed_ = false;
    Color releasedColor_{};
    Vec2 releasedScale_{1.0f, 1.0f};
};

// A horizontal slider with a value in 0..1. Setting a value clamps it (a non-finite value
// becomes 0) and notifies changed only when the value actually changes, also when set
// from code. A press or drag on its rectangle sets the value from the pointer's x.
class Slider : public Component, public PointerTarget {
  public:
    Event<float> changed;
    Transform* fill = nullptr;  // its spanTo.x follows the value
    Transform* knob = nullptr;  // its span's x follows the value

    float value() const { return value_; }
    void SetValue(float v);
    // The value a press at this canvas point would give (used by automation too).
    float ValueAtCanvasPoint(Vec2 canvasPoint) const;

    void Start() override { UpdateVisuals(); }
    void OnPointer(PointerAction action, const PointerAt& at) override;

  private:
    void UpdateVisuals();
    float value_ = 0.0f;
};

// Places sliders at stored values so that their save handlers do not store them again: a
// stored value a slider cannot show (1.5 shows as 1) stays as it was stored. The change
// handlers still run, so whatever follows a slider (a volume) follows it; a save handler
// returns early while placing() is true.
class SliderPlacement {
  public:
    // Sets the slider's value; placing() is true for as long as that takes, handlers included.
    void Place(Slider& slider, float storedValue);
    bool placing() const { return placing_; }

  private:
    bool placing_ = false;
};

}  // namespace engine
