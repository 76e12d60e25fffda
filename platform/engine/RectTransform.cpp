/*
 * Places nested rectangles on the canvas: works out a rectangle's size and its map to canvas
 * units, and tests points against it. Size() and WorldMatrix() both climb the parent chain by
 * recursion, ending at the canvas for a root object. They keep no result, so a change to a parent
 * shows in the next call. WorldGeometry() and Contains() combine the two.
 */
#include "platform/engine/RectTransform.h"

#include <cmath>

#include "platform/engine/FrontEnd.h"
#include "platform/engine/GameObject.h"

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Composes two maps so that o acts first and this one second; the order matters.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // False when the map collapses the plane (a zero scale): nothing can be inside then.
    bool Invert(Vec2 p, Vec2& out) const {
        const float det = a * d - b * c;
        if (det == 0.0f || !std::isfinite(det)) {
            return false;
        }
        const float x = p.x - tx;
        const float y = p.y - ty;
        out = {(d * x - c * y) / det, (-b * x + a * y) / det};
        return true;
    }
};

Vec2 ParentSize(const RectTransform& rt) {
    const GameObject* parent = rt.gameObject().parent();
    return parent != nullptr ? parent->transform().Size() : Vec2{kCanvasWidth, kCanvasHeight};
}

// Maps this rectangle's local space (origin at its pivot, y up) to canvas units.
Affine WorldMatrix(const RectTransform& rt) {
    const GameObject* parent = rt.gameObject().parent();
    Affine parentWorld;
    Vec2 parentSize{kCanvasWidth, kCanvasHeight};
    Vec2 parentPivot{0.0f, 0.0f};  // the canvas's origin is its lower-left corner
    if (parent != nullptr) {
        const RectTransform& p = parent->transform();
        parentWorld = WorldMatrix(p);
        parentSize = p.Size();
        parentPivot = p.pivot;
    }
    // The pivot picks a point between the two anchors: anchors 0 and 1 with pivot 0.5 give 0.5,
    // which for a root object on the 1080 wide canvas is x = 540 before anchoredPosition is added.
    const Vec2 anchorRef{rt.anchorMin.x + (rt.anchorMax.x - rt.anchorMin.x) * rt.pivot.x,
                         rt.anchorMin.y + (rt.anchorMax.y - rt.anchorMin.y) * rt.pivot.y};
    const Vec2 pos{(anchorRef.x - parentPivot.x) * parentSize.x + rt.anchoredPosition().x,
                   (anchorRef.y - parentPivot.y) * parentSize.y + rt.anchoredPosition().y};
    const double rad = rt.eulerZ() * kPi / 180.0;
    const float cs = static_cast<float>(std::cos(rad));
    const float sn = static_cast<float>(std::sin(rad));
    const Vec2 s = rt.localScale;
    // Scale acts before rotation: at 90 degrees with scale 2, local (1, 0) lands at (0, 2) from
    // the pivot.
    const Affine local{cs * s.x, sn * s.x, -sn * s.y, cs * s.y, pos.x, pos.y};
    return parentWorld * local;
}

}  // namespace

float RectTransform::eulerZ() const {
    return eulerZ_;
}

void RectTransform::SetEulerZ(float degrees) {
    if (!std::isfinite(degrees)) {
        eulerZ_ = 0.0f;
        return;
    }
    // fmod keeps the sign of its input, so -90 stays -90 here and needs the added turn to become
    // 270.
    float z = std::fmod(degrees, 360.0f);
    if (z < 0.0f) {
        z += 360.0f;
    }
    // A tiny negative angle wraps to exactly 360 in float; that is 0.
    eulerZ_ = z >= 360.0f ? 0.0f : z;
}

void RectTransform::Rotate(float deltaDegrees) {
    SetEulerZ(eulerZ_ + deltaDegrees);
}

Vec2 RectTransform::Size() const {
    // With equal anchors the parent's share is zero and sizeDelta is the size; anchors 0 and 1
    // under a 1080 wide parent with sizeDelta -20 give 1060.
    const Vec2 p = ParentSize(*this);
    return {(anchorMax.x - anchorMin.x) * p.x + sizeDelta.x,
            (anchorMax.y - anchorMin.y) * p.y + sizeDelta.y};
}

RectTransform::World RectTransform::WorldGeometry() const {
    const Affine m = WorldMatrix(*this);
    const Vec2 size = Size();
    World w;
    w.center = m.Apply({(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y});
    // The lengths of the matrix columns are the scales along the local axes, whatever the
    // rotation.
    w.size = {std::sqrt(m.a * m.a + m.b * m.b) * size.x, std::sqrt(m.c * m.c + m.d * m.d) * size.y};
    float angle = 0.0f;
    for (const GameObject* o = &gameObject(); o != nullptr; o = o->parent()) {
        angle += o->transform().eulerZ();
    }
    // SetEulerZ() leaves no negative angle, so the sum needs wrapping only from above: 200 + 200
    // gives 40.
    angle = std::fmod(angle, 360.0f);
    w.angle = angle >= 360.0f ? 0.0f : angle;
    return w;
}

bool RectTransform::Contains(Vec2 canvasPoint) const {
    Vec2 local;
    // The point is taken back into local space, where the rectangle is axis-aligned; points on its
    // edges count as inside.
    if (!WorldMatrix(*this).Invert(canvasPoint, local)) {
        return false;
    }
    const Vec2 size = Size();
    const float left = -pivot.x * size.x;
    const float bottom = -pivot.y * size.y;
    return local.x >= left && local.x <= left + size.x && local.y >= bottom &&
           local.y <= bottom + size.y;
}

}  // namespace engine
