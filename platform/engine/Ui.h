#pragma once
// The 2D user-interface toolkit: images, text labels, buttons, sliders, groups, pointer events.
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sprite.h"

namespace engine {

class Transform;

// An ordered list of handlers, called in the order added.
template <class... Args>
class Signal {
  public:
    void AddListener(std::function<void(Args...)> f) { handlers_.push_back(std::move(f)); }
    void RemoveAllListeners() { handlers_.clear(); }
    void Invoke(Args... args) const {
        const auto copy = handlers_;  // a handler may add listeners
        for (const auto& h : copy) {
            h(args...);
        }
    }
    std::size_t size() const { return handlers_.size(); }

  private:
    std::vector<std::function<void(Args...)>> handlers_;
};
using UiEvent = Signal<>;

struct PointerEventData {
    Vec2 screenPosition;  // pixels, y up
    Vec2 canvasPosition;  // canvas units, y up
};

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};
// Receives pointer moves while the press that started on this object is held.
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
};

// Anything drawn. raycastTarget: whether it takes pointer input (and so hides what lies under).
class Graphic : public Component {
  public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
};

class Image : public Graphic {
  public:
    SpriteRef sprite;  // null: a plain rectangle in `color`
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Image>(*this); }
};

enum class TextAlign { Left, Center, Right };

class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }
    std::string text;
    float fontSize = 48.0f;  // canvas units
    bool bold = true;
    TextAlign alignment = TextAlign::Center;
    void SetColor32(Color32 c) { color = Color::From32(c); }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Text>(*this); }
};

// Alpha and input for a whole subtree (panels use it to fade and to stop taking input).
class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool blocksRaycasts = true;  // false: nothing in the subtree takes pointer input
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<CanvasGroup>(*this);
    }
};

// Clicks when a press that started on it is released over it. Its Image (same object) is the
// hit area; while pressed the image is tinted `pressedTint` and scaled by `pressedScale`.
class Button : public Component, public IPointerDownHandler, public IPointerUpHandler {
  public:
    UiEvent onClick;
    bool interactable = true;
    Color pressedTint{0.85f, 0.85f, 0.85f, 1.0f};
    float pressedScale = 0.96f;
    bool pressed() const { return pressed_; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Button>(*this); }

  private:
    void ShowPressed(bool pressed);
    bool pressed_ = false;
    Color releasedColor_{};
    Vec2 releasedScale_{1.0f, 1.0f};
};

// A horizontal slider with a value in 0..1. Setting a value clamps it (a non-finite value
// becomes 0) and notifies onValueChanged only when the value actually changes, also when set
// from code. A press or drag on its rectangle sets the value from the pointer's x.
class Slider : public Component, public IPointerDownHandler, public IDragHandler {
  public:
    Signal<float> onValueChanged;
    Transform* fillRect = nullptr;    // its spanTo.x follows the value
    Transform* handleRect = nullptr;  // its span's x follows the value

    float value() const { return value_; }
    void SetValue(float v);
    // The value a press at this canvas point would give (used by automation too).
    float ValueAtCanvasPoint(Vec2 canvasPoint) const;

    void Start() override { UpdateVisuals(); }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

  private:
    void UpdateVisuals();
    float value_ = 0.0f;
};

}  // namespace engine
