// What lies where on the canvas: finding by name, hit testing and the frame's draw list.
#include <algorithm>
#include <cmath>

#include "platform/engine/Animator.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/Ui.h"

namespace engine {

CanvasFit Engine::canvasFit() const {
    const Vec2 s = frontEnd_.ScreenSize();
    return CanvasFit::For(s.x, s.y);
}

Engine::CanvasRect Engine::RectOf(const SceneObject& object) {
    const Transform::World w = object.transform().WorldGeometry();
    const double rad = w.angle * 3.14159265358979323846 / 180.0;
    const float c = static_cast<float>(std::abs(std::cos(rad)));
    const float s = static_cast<float>(std::abs(std::sin(rad)));
    // The axis-aligned box around the (possibly rotated) rectangle.
    const float ex = (c * w.size.x + s * w.size.y) / 2.0f;
    const float ey = (s * w.size.x + c * w.size.y) / 2.0f;
    return {w.center.x - ex, kCanvasHeight - w.center.y - ey, 2.0f * ex, 2.0f * ey};
}

namespace {

void CollectNamed(SceneObject& o, std::string_view name, std::vector<SceneObject*>& out) {
    if (!o.shownSelf() || o.destroyed()) {
        return;
    }
    if (o.name() == name) {
        out.push_back(&o);
    }
    for (const auto& child : o.children()) {
        CollectNamed(*child, name, out);
    }
}

// Writes only what differs, so a frame like the last one costs no string or handle copies
// and tells that the picture stayed the same.
template <class T>
void Assign(T& field, const T& value, bool& changed) {
    if (!(field == value)) {
        field = value;
        changed = true;
    }
}

float ScaleY(const SceneObject& o) {
    float s = 1.0f;
    for (const SceneObject* p = &o; p != nullptr; p = p->parent()) {
        s *= std::abs(p->transform().scale.y);
    }
    return s;
}

}  // namespace

std::vector<SceneObject*> Engine::FindAll(std::string_view name) {
    std::vector<SceneObject*> out;
    for (SceneObject* r : impl_->SortedRoots()) {
        CollectNamed(*r, name, out);
    }
    return out;
}

void Engine::HitIn(SceneObject& o, Vec2 p, SceneObject*& best) {
    if (!o.shown_ || o.destroyed_) {
        return;
    }
    constexpr uint8_t kPanel = Component::kPanel;
    if ((o.componentKinds_ & (kPanel | Component::kFade)) != 0) {
        const auto livePanel = [&] {
            return std::any_of(o.components_.begin(), o.components_.end(), [](const auto& c) {
                return (c->kinds_ & kPanel) != 0 && !c->destroyed_;
            });
        };
        for (const auto& c : o.components_) {
            if (c->destroyed_) {
                continue;
            }
            // A panel's own "isHidden" decides at once; its group only catches up in its next
            // tick, and a panel shown from a routine must block the very next press.
            if ((c->kinds_ & kPanel) != 0) {
                if (!static_cast<const Panel&>(*c).shown()) {
                    return;
                }
                continue;
            }
            if ((c->kinds_ & Component::kFade) != 0 && !static_cast<const Fade&>(*c).takesInput &&
                !livePanel()) {
                return;
            }
        }
    }
    if ((o.componentKinds_ & Component::kDrawn) != 0) {
        for (const auto& c : o.components_) {
            if ((c->kinds_ & Component::kDrawn) != 0 && !c->destroyed_ &&
                static_cast<const Drawn&>(*c).takesInput && o.transform().Contains(p)) {
                best = &o;
                break;
            }
        }
    }
    for (const auto& child : o.children_) {
        HitIn(*child, p, best);
    }
}

void Engine::DrawIn(const SceneObject& o, const Transform::Placement& parent, float alpha,
                    std::vector<DrawCommand>& out, std::size_t& used, bool& changed) {
    if (!o.shown_ || o.destroyed_) {
        return;
    }
    if ((o.componentKinds_ & Component::kFade) != 0) {
        for (const auto& c : o.components_) {
            if ((c->kinds_ & Component::kFade) != 0 && !c->destroyed_) {
                alpha *= std::clamp(static_cast<const Fade&>(*c).alpha, 0.0f, 1.0f);
            }
        }
    }
    if (!(alpha > 0.0f)) {
        return;  // an invisible group hides its whole subtree (NaN included)
    }
    // Resolved once here and handed to the children, rather than from the root again for
    // every drawn object.
    const Transform::Placement placement = o.rect_.PlacedIn(parent);
    constexpr uint8_t kDrawn = Component::kImage | Component::kText;
    if ((o.componentKinds_ & kDrawn) != 0) {
        bool haveGeometry = false;
        Transform::World w;
        for (const auto& c : o.components_) {
            if ((c->kinds_ & kDrawn) == 0 || c->destroyed_) {
                continue;
            }
            const auto& g = static_cast<const Drawn&>(*c);
            const auto* image =
                (c->kinds_ & Component::kImage) != 0 ? static_cast<const Image*>(&g) : nullptr;
            const auto* text =
                (c->kinds_ & Component::kText) != 0 ? static_cast<const Text*>(&g) : nullptr;
            if (image == nullptr && (text == nullptr || text->text.empty())) {
                continue;
            }
            Color color = g.color;
            color.a *= alpha;
            if (!(color.a > 0.0f)) {
                continue;
            }
            if (!haveGeometry) {
                w = o.rect_.GeometryAt(placement);
                haveGeometry = true;
            }
            // Every field is set, to what a fresh command would hold where it does not apply.
            const bool fresh = used >= out.size();
            DrawCommand& cmd = fresh ? out.emplace_back() : out[used];
            ++used;
            changed |= fresh;
            Assign(cmd.center, Vec2{w.center.x, kCanvasHeight - w.center.y}, changed);
            Assign(cmd.size, w.size, changed);
            Assign(cmd.angle, w.angle, changed);
            Assign(cmd.color, color, changed);
            if (image != nullptr) {
                Assign(cmd.kind, DrawCommand::Kind::Sprite, changed);
                Assign(cmd.sprite, image->sprite, changed);  // no count change when the same
                if (!cmd.text.empty()) {
                    cmd.text.clear();
                    changed = true;
                }
                Assign(cmd.fontSize, 0.0f, changed);
                Assign(cmd.bold, true, changed);
                Assign(cmd.align, TextAlign::Center, changed);
                Assign(cmd.fitMargin, 0.0f, changed);
                Assign(cmd.outlineColor, Color{}, changed);
                Assign(cmd.outlineWidth, 0.0f, changed);
            } else {
                Assign(cmd.kind, DrawCommand::Kind::Text, changed);
                if (cmd.sprite != nullptr) {
                    cmd.sprite.reset();
                    changed = true;
                }
                Assign(cmd.text, text->text, changed);
                const float scale = ScaleY(o);
                Assign(cmd.fontSize, text->fontSize * scale, changed);
                Assign(cmd.bold, text->bold, changed);
                Assign(cmd.align, text->alignment, changed);
                Assign(cmd.fitMargin, text->fitMargin * scale, changed);
                Color outline = text->outlineColor;
                outline.a *= alpha;
                Assign(cmd.outlineColor, outline, changed);
                Assign(cmd.outlineWidth, text->outlineWidth * scale, changed);
            }
        }
    }
    for (const auto& child : o.children_) {
        DrawIn(*child, placement, alpha, out, used, changed);
    }
}

SceneObject* Engine::HitTest(Vec2 screenPx) {
    const Vec2 p = canvasFit().ScreenToCanvas(screenPx);
    SceneObject* best = nullptr;
    for (SceneObject* r : impl_->SortedRoots()) {
        HitIn(*r, p, best);
    }
    return best;
}

void Engine::BuildDrawList() {
    lastDrawList_.clearColor = DrawList{}.clearColor;
    std::vector<DrawCommand>& commands = lastDrawList_.commands;
    std::size_t used = 0;
    const Transform::Placement canvas = Transform::CanvasPlacement();
    bool changed = false;
    for (const SceneObject* r : impl_->SortedRoots()) {
        DrawIn(*r, canvas, 1.0f, commands, used, changed);
    }
    changed |= used != commands.size();
    commands.resize(used);
    impl_->pictureChanged = changed;
}

}  // namespace engine
