#include "platform/engine/Ui.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace engine {

// --- Button ---

void Button::ShowPressed(bool pressed) {
    Image* image = object().Find<Image>();
    Transform& rt = transform();
    if (pressed) {
        if (image != nullptr) {
            releasedColor_ = image->color;
            image->color = {releasedColor_.r * pressedTint.r, releasedColor_.g * pressedTint.g,
                            releasedColor_.b * pressedTint.b, releasedColor_.a * pressedTint.a};
        }
        releasedScale_ = rt.scale;
        rt.scale = releasedScale_ * pressedScale;
    } else {
        if (image != nullptr) {
            image->color = releasedColor_;
        }
        rt.scale = releasedScale_;
    }
}

void Button::OnPointer(PointerAction action, const PointerAt& at) {
    if (action == PointerAction::Press) {
        if (enabled && !pressed_) {
            pressed_ = true;
            ShowPressed(true);
        }
        return;
    }
    if (action != PointerAction::Release || !pressed_) {
        return;
    }
    pressed_ = false;
    ShowPressed(false);
    if (!enabled || !Engine::Exists()) {
        return;
    }
    // A click needs the release over this button too, with nothing covering it.
    for (SceneObject* o = Engine::Get().HitTest(at.screen); o != nullptr; o = o->parent()) {
        if (o == &object()) {
            onClick.Raise();
            return;
        }
    }
}

// --- Slider ---

void Slider::SetValue(float v) {
    if (!std::isfinite(v)) {
        v = 0.0f;
    }
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == value_) {
        return;
    }
    value_ = v;
    UpdateVisuals();
    changed.Raise(value_);
}

float Slider::ValueAtCanvasPoint(Vec2 canvasPoint) const {
    const Transform::World w = transform().WorldGeometry();
    if (!(w.size.x > 0.0f)) {
        return 0.0f;
    }
    // Distance along the slider's own (possibly rotated) long axis.
    const double rad = w.angle * 3.14159265358979323846 / 180.0;
    const Vec2 d = canvasPoint - w.center;
    const float along =
        d.x * static_cast<float>(std::cos(rad)) + d.y * static_cast<float>(std::sin(rad));
    const float t = (along + w.size.x / 2.0f) / w.size.x;
    return std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
}

void Slider::OnPointer(PointerAction action, const PointerAt& at) {
    // A press or a drag sets the value; the release leaves it where it is.
    if (action != PointerAction::Release) {
        SetValue(ValueAtCanvasPoint(at.canvas));
    }
}

void Slider::UpdateVisuals() {
    if (fill != nullptr) {
        fill->spanTo.x = value_;
    }
    if (knob != nullptr) {
        knob->spanFrom.x = value_;
        knob->spanTo.x = value_;
    }
}

// --- SliderPlacement ---

void SliderPlacement::Place(Slider& slider, float storedValue) {
    // Put back even when a handler throws, so later changes by the player are stored again.
    struct Restore {
        bool& flag;
        bool was;
        ~Restore() { flag = was; }
    } restore{placing_, placing_};
    placing_ = true;
    slider.SetValue(storedValue);
}

}  // namespace engine
