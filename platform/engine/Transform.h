#pragma once
// The 2D rectangle every scene object has, y upward. Its span is the part of the parent it
// stretches over (fractions, spanFrom to spanTo), its origin the point of itself it is placed
// and turned by (fractions of its own size):
//   size = (spanTo - spanFrom) * parentSize + extraSize
//   origin in the parent = parent's lower-left + lerp(spanFrom, spanTo, origin) * parentSize
//                          + offset
// Root objects are placed in the canvas (1080 x 1920 units, or the landscape one: Canvas.h;
// origin bottom-left).
#include "platform/engine/Math.h"

namespace engine {

class SceneObject;

class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}

    Vec2 spanFrom{0.5f, 0.5f};
    Vec2 spanTo{0.5f, 0.5f};
    Vec2 origin{0.5f, 0.5f};
    Vec2 extraSize{100.0f, 100.0f};
    Vec2 scale{1.0f, 1.0f};

    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 p) { offset_ = p; }

    // Rotation about the axis perpendicular to the screen, degrees counter-clockwise.
    // Read back normalised to [0, 360).
    float angle() const;
    void SetAngle(float degrees);
    void Rotate(float deltaDegrees);

    // Convenience: fixed-size rectangle pinned to a point of the parent.
    void PinTo(Vec2 point) { spanFrom = spanTo = point; }
    // Stretch over the whole parent with the given margins (0 = fill exactly).
    void Stretch() {
        spanFrom = {0, 0};
        spanTo = {1, 1};
        extraSize = {0, 0};
        offset_ = {0, 0};
    }

    // Size in local units (before scale).
    Vec2 Size() const;
    // World (canvas) geometry, resolved through the parents.
    struct World {
        Vec2 center;      // canvas units, y up
        Vec2 size;        // canvas units (scale applied)
        float angle = 0;  // degrees counter-clockwise
    };
    World WorldGeometry() const;
    // True when the canvas point lies inside this (possibly rotated) rectangle.
    bool Contains(Vec2 canvasPoint) const;

    SceneObject& object() const { return *owner_; }

  private:
    friend class SceneObject;
    friend class Engine;
    // Where a rectangle lies in the canvas: the map from its local space (0 at its origin,
    // y up) to canvas units, x' = a x + c y + tx, y' = b x + d y + ty, with its size and origin.
    // The frame works these out top-down, each object once, instead of walking every drawn
    // object's parents again.
    struct Placement {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
        Vec2 size;
        Vec2 origin;
        bool rotated = false;  // this rectangle or one it lies in is turned
    };
    static Placement CanvasPlacement();  // the canvas, as the parent of root objects
    Placement PlacedIn(const Placement& parent) const;
    Placement Placed() const;  // through the parents
    World GeometryAt(const Placement& placement) const;

    SceneObject* owner_;
    Vec2 offset_{0.0f, 0.0f};
    float angle_ = 0.0f;
};

}  // namespace engine
