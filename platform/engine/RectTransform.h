#pragma once
// The 2D rectangle every scene object has. Unity-like semantics, y upward:
//   size   = (anchorMax - anchorMin) * parentSize + sizeDelta
//   pivot position in the parent = parent's lower-left + lerp(anchorMin, anchorMax, .) * parentSize
//                                  + anchoredPosition
// Root objects are placed in the canvas (1080 x 1920 units, origin bottom-left).
#include "platform/engine/Math.h"

namespace engine {

class GameObject;

class RectTransform {
  public:
    explicit RectTransform(GameObject& owner) : owner_(&owner) {}

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.0f, 100.0f};
    Vec2 localScale{1.0f, 1.0f};

    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vec2 p) { anchoredPosition_ = p; }

    // Rotation about the axis perpendicular to the screen, degrees counter-clockwise.
    // Read back normalised to [0, 360).
    float eulerZ() const;
    void SetEulerZ(float degrees);
    void Rotate(float deltaDegrees);

    // Convenience: fixed-size rectangle anchored at a point of the parent.
    void SetAnchor(Vec2 anchor) { anchorMin = anchorMax = anchor; }
    // Stretch over the whole parent with the given margins (0 = fill exactly).
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition_ = {0, 0};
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

    GameObject& gameObject() const { return *owner_; }

  private:
    friend class GameObject;
    friend class Engine;
    // Where a rectangle lies in the canvas: the map from its local space (origin at its pivot,
    // y up) to canvas units, x' = a x + c y + tx, y' = b x + d y + ty, with its size and pivot.
    // The frame works these out top-down, each object once, instead of walking every drawn
    // object's parents again.
    struct Placement {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
        Vec2 size;
        Vec2 pivot;
        bool rotated = false;  // this rectangle or one it lies in is turned
    };
    static Placement CanvasPlacement();  // the canvas, as the parent of root objects
    Placement PlacedIn(const Placement& parent) const;
    Placement Placed() const;  // through the parents
    World GeometryAt(const Placement& placement) const;

    GameObject* owner_;
    Vec2 anchoredPosition_{0.0f, 0.0f};
    float eulerZ_ = 0.0f;
};

}  // namespace engine
