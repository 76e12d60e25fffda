#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>

#include "platform/engine/Routine.h"

namespace engine {

class SceneObject;
class Transform;

// A behaviour attached to a scene object. The engine calls, in this order over a component's life:
//   OnCreated()     creation call: at once when added or copied at run time; for a scene being
//   built,
//               after the whole scene is built, before any Start() of that scene;
//   Start()     first-frame call, before the component's first Update();
//   Update()    once per frame;
//   OnDestroyed() when it is destroyed (with its object or its scene).
// A destroyed component gets no further calls.
class Component {
  public:
    Component() = default;
    Component(const Component&) = default;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual void OnCreated() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroyed() {}

    // Never: a component that changes only when input or a call reaches it.
    static constexpr double kNever = std::numeric_limits<double>::infinity();
    // Game seconds from now until this component next changes by itself: 0 while it animates
    // (every frame matters), a later time for a timed change, kNever when nothing is coming.
    // The front ends sleep between changes, so a component whose Update() moves things on its
    // own must say so here.
    virtual double SecondsToNextChange() const { return kNever; }

    SceneObject& object() const;
    Transform& transform() const;
    // Destroyed with its object (it gets no further calls; memory goes at the end of the frame).
    bool destroyed() const { return destroyed_; }

    // Starts a resumable routine owned by this component: its first step runs inside this call,
    // later steps between frames; it stops when the component is destroyed.
    void StartRoutine(Routine routine);

    // Copy used when a template object is copied. Components that can live on templates derive
    // from CopyableComponent; the rest refuse.
    virtual std::unique_ptr<Component> Clone() const {
        throw std::logic_error("this component cannot be copied from a template");
    }

  private:
    friend class SceneObject;
    friend class Engine;
    // What the frame needs to know of a component's type, found once when it is attached: a
    // dynamic_cast per component per frame was most of a frame's cost.
    enum Kind : uint8_t {
        kDrawn = 1 << 0,
        kImage = 1 << 1,
        kText = 1 << 2,
        kFade = 1 << 3,
        kPanel = 1 << 4,
    };
    SceneObject* owner_ = nullptr;
    bool created_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    uint8_t kinds_ = 0;
};

// CRTP helper: a component copied member-wise when its template is copied.
template <class T>
class CopyableComponent : public Component {
  public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
};

}  // namespace engine
