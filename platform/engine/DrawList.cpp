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
    return {w.center.x - ex, CurrentCanvas().y - w.center.y - ey, 2.0f * ex, 2.0f * ey};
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

// Writes a command's field. A plain value is stored (a store is cheaper than a branch) and,
// tracked, compared first; a string or sprite handle is written only when it differs, so a
// frame like the last one costs no copies and tells that the picture stayed the same.
template <bool kTrack, class T>
void Put(T& field, const T& value, bool& differs) {
    if constexpr (kTrack) {
        differs |= !(field == value);
    }
    field = value;
}

template <class T>
void PutIfDiffers(T& field, const T& value, bool& differs) {
    if (!(field == value)) {
        field = value;
        differs = true;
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

std::vector<SceneObject*> Engine::RootsInDrawOrder() const {
    return impl_->SortedRoots();
}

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
    if ((o.componentKinds_ & (Component::kPanel | Component::kFade)) != 0) {
        for (const auto& c : o.components_) {
            if (c->destroyed_) {
                continue;
            }
            // A panel's own "isHidden" decides, hiding included: a panel shown or hidden from a
            // routine decides the very next press, before its next tick has moved its look.
            if ((c->kinds_ & Component::kPanel) != 0 && !static_cast<const Panel&>(*c).shown()) {
                return;
            }
            if ((c->kinds_ & Component::kFade) != 0 && !static_cast<const Fade&>(*c).takesInput) {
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

template <bool kTrack>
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
            bool differs = false;
            Put<kTrack>(cmd.center, Vec2{w.center.x, CurrentCanvas().y - w.center.y}, differs);
            Put<kTrack>(cmd.size, w.size, differs);
            Put<kTrack>(cmd.angle, w.angle, differs);
            Put<kTrack>(cmd.color, color, differs);
            if (image != nullptr) {
                Put<kTrack>(cmd.kind, DrawCommand::Kind::Sprite, differs);
                Put<kTrack>(cmd.fontSize, 0.0f, differs);
                Put<kTrack>(cmd.bold, true, differs);
                Put<kTrack>(cmd.align, TextAlign::Center, differs);
                Put<kTrack>(cmd.fitMargin, 0.0f, differs);
                Put<kTrack>(cmd.outlineColor, Color{}, differs);
                Put<kTrack>(cmd.outlineWidth, 0.0f, differs);
                // The handle it already holds: no count change.
                PutIfDiffers(cmd.sprite, image->sprite, differs);
                if (!cmd.text.empty()) {
                    cmd.text.clear();
                    differs = true;
                }
            } else {
                const float scale = ScaleY(o);
                Color outline = text->outlineColor;
                outline.a *= alpha;
                Put<kTrack>(cmd.kind, DrawCommand::Kind::Text, differs);
                Put<kTrack>(cmd.fontSize, text->fontSize * scale, differs);
                Put<kTrack>(cmd.bold, text->bold, differs);
                Put<kTrack>(cmd.align, text->alignment, differs);
                Put<kTrack>(cmd.fitMargin, text->fitMargin * scale, differs);
                Put<kTrack>(cmd.outlineColor, outline, differs);
                Put<kTrack>(cmd.outlineWidth, text->outlineWidth * scale, differs);
                if (cmd.sprite != nullptr) {
                    cmd.sprite.reset();
                    differs = true;
                }
                if constexpr (kTrack) {
                    PutIfDiffers(cmd.text, text->text, differs);
                } else {
                    cmd.text = text->text;  // untracked, copying beats comparing first
                }
            }
            changed |= differs;
        }
    }
    for (const auto& child : o.children_) {
        DrawIn<kTrack>(*child, placement, alpha, out, used, changed);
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
    // Only a front end that sleeps while the picture stays still needs to be told it did.
    const bool track = frontEnd_.restsWhenStill();
    bool changed = !track;
    for (const SceneObject* r : impl_->SortedRoots()) {
        if (track) {
            DrawIn<true>(*r, canvas, 1.0f, commands, used, changed);
        } else {
            DrawIn<false>(*r, canvas, 1.0f, commands, used, changed);
        }
    }
    changed |= used != commands.size();
    commands.resize(used);
    lastDrawList_.sameAsLastFrame = !changed;
}

}  // namespace engine
