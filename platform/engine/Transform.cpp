/*
 * Resolves a rectangle through its parents into canvas geometry. Placed climbs to the root object,
 * starts from the canvas there and applies PlacedIn once per level on the way back down;
 * WorldGeometry and Contains then read the resulting map. Nothing is cached here, so each query
 * sees the current spans, scales and angles of the whole parent chain.
 */
#include "platform/engine/Transform.h"

#include <cmath>

#include "platform/engine/FrontEnd.h"
#include "platform/engine/SceneObject.h"

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // The right operand acts first: parent * local takes a point from the child's space to the
    // parent's, then to the canvas. Swapping them changes the result.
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

Vec2 ParentSize(const Transform& rt) {
    const SceneObject* parent = rt.object().parent();
    return parent != nullptr ? parent->transform().Size() : CurrentCanvas();
}

}  // namespace

float Transform::angle() const {
    return angle_;
}

void Transform::SetAngle(float degrees) {
    // A NaN stored here would spread through the map into every descendant's placement.
    if (!std::isfinite(degrees)) {
        angle_ = 0.0f;
        return;
    }
    // fmod keeps the sign of its input, hence the shift below: -450 gives -90, then 270.
    float z = std::fmod(degrees, 360.0f);
    if (z < 0.0f) {
        z += 360.0f;
    }
    // A tiny negative angle wraps to exactly 360 in float; that is 0.
    angle_ = z >= 360.0f ? 0.0f : z;
}

void Transform::Rotate(float deltaDegrees) {
    SetAngle(angle_ + deltaDegrees);
}

Transform::Placement Transform::CanvasPlacement() {
    Placement canvas;
    canvas.size = CurrentCanvas();
    canvas.origin = {0.0f, 0.0f};  // the canvas's origin is its lower-left corner
    return canvas;
}

Transform::Placement Transform::PlacedIn(const Placement& parent) const {
    // The point of the parent's span that this origin is pinned to. A parent's local space has 0
    // at the parent's origin, not its corner, so that is subtracted: span 0 to 1, origin 0.25, in
    // a 200 wide parent with origin 0.5 gives -50 before the offset.
    const Vec2 spanRef{spanFrom.x + (spanTo.x - spanFrom.x) * origin.x,
                       spanFrom.y + (spanTo.y - spanFrom.y) * origin.y};
    const Vec2 pos{(spanRef.x - parent.origin.x) * parent.size.x + offset_.x,
                   (spanRef.y - parent.origin.y) * parent.size.y + offset_.y};
    // Most rectangles are not turned, and cos 0 = 1 and sin ±0 = ±0 exactly: skipping the
    // trigonometry for them changes no bit of the result.
    float cs = 1.0f;
    float sn = angle_;
    if (angle_ != 0.0f) {
        const double rad = angle_ * kPi / 180.0;
        cs = static_cast<float>(std::cos(rad));
        sn = static_cast<float>(std::sin(rad));
    }
    const Vec2 s = scale;
    // Scale applies before the turn, along the rectangle's own axes: at 90 degrees with scale (2,
    // 1), local (1, 0) lands at (0, 2) from pos.
    const Affine local{cs * s.x, sn * s.x, -sn * s.y, cs * s.y, pos.x, pos.y};
    const Affine world =
        Affine{parent.a, parent.b, parent.c, parent.d, parent.tx, parent.ty} * local;
    Placement placed;
    placed.a = world.a;
    placed.b = world.b;
    placed.c = world.c;
    placed.d = world.d;
    placed.tx = world.tx;
    placed.ty = world.ty;
    // Left unscaled, because the scale is already in the map; multiplying it in here would apply
    // it twice.
    placed.size = {(spanTo.x - spanFrom.x) * parent.size.x + extraSize.x,
                   (spanTo.y - spanFrom.y) * parent.size.y + extraSize.y};
    placed.origin = origin;
    placed.rotated = parent.rotated || angle_ != 0.0f;
    return placed;
}

Transform::Placement Transform::Placed() const {
    const SceneObject* parent = owner_->parent();
    return PlacedIn(parent != nullptr ? parent->transform().Placed() : CanvasPlacement());
}

Vec2 Transform::Size() const {
    const Vec2 p = ParentSize(*this);
    return {(spanTo.x - spanFrom.x) * p.x + extraSize.x,
            (spanTo.y - spanFrom.y) * p.y + extraSize.y};
}

Transform::World Transform::WorldGeometry() const {
    return GeometryAt(Placed());
}

Transform::World Transform::GeometryAt(const Placement& placement) const {
    const Affine m{placement.a, placement.b, placement.c, placement.d, placement.tx, placement.ty};
    const Vec2 size = placement.size;
    World w;
    w.center = m.Apply({(0.5f - origin.x) * size.x, (0.5f - origin.y) * size.y});
    // The lengths of the mapped unit axes give the accumulated scale, so a negative scale still
    // yields a positive factor.
    w.size = {std::sqrt(m.a * m.a + m.b * m.b) * size.x, std::sqrt(m.c * m.c + m.d * m.d) * size.y};
    if (!placement.rotated) {
        w.angle = 0.0f;  // what the sum below gives when every angle on the way up is 0
        return w;
    }
    float angle = 0.0f;
    for (const SceneObject* o = &object(); o != nullptr; o = o->parent()) {
        angle += o->transform().angle();
    }
    // Each angle is already in [0, 360), so the sum cannot be negative: 350 + 20 gives 10.
    angle = std::fmod(angle, 360.0f);
    w.angle = angle >= 360.0f ? 0.0f : angle;
    return w;
}

bool Transform::Contains(Vec2 canvasPoint) const {
    const Placement placement = Placed();
    const Affine m{placement.a, placement.b, placement.c, placement.d, placement.tx, placement.ty};
    Vec2 local;
    if (!m.Invert(canvasPoint, local)) {
        return false;
    }
    // The point is now in local space, so an upright test is enough for turned rectangles. All
    // four edges count as inside; a negative size contains nothing.
    const Vec2 size = placement.size;
    const float left = -origin.x * size.x;
    const float bottom = -origin.y * size.y;
    return local.x >= left && local.x <= left + size.x && local.y >= bottom &&
           local.y <= bottom + size.y;
}

}  // namespace engine
