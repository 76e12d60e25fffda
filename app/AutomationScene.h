#pragma once
// What automation looks up in the running scene.
#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace wordloop {
class GameBoard;
}

namespace wordloop::automation {

// Shown: the object and its parents are switched on and no panel above it is hidden. The
// topmost such object with this name, or nullptr.
engine::SceneObject* FindTopmostShown(engine::Engine& engine, std::string_view name);
// Any object with this name in the current scene, hidden ones included, or nullptr.
engine::SceneObject* FindInScene(engine::Engine& engine, std::string_view name);
// The centre of an object on the screen, in pixels with y up.
engine::Vec2 ScreenCentreOf(engine::Engine& engine, const engine::SceneObject& object);
// One step of a player's finger: the action and where, in screen pixels with y up.
struct PointerStep {
    engine::PointerAction action;
    engine::Vec2 screen;
};
// Pressing `object`: down at its centre, let go there.
std::vector<PointerStep> TapSteps(engine::Engine& engine, const engine::SceneObject& object);
// Moving `object`'s slider to `value` (0 to 1) as a drag would: down where a finger goes for it
// (just inside the track at the ends, so the press lands on the slider), to the exact spot, let
// go there.
std::vector<PointerStep> SlideSteps(engine::Engine& engine, const engine::SceneObject& object,
                                    float value);
// Whether `component` still lives on an object of the current scene (compared by address, never
// dereferenced: a pointer kept by the game may outlive what it pointed at).
bool LivesInScene(engine::Engine& engine, const engine::Component* component);
// The board of the running game scene, or nullptr.
GameBoard* CurrentBoard(engine::Engine& engine);

// The first live component of this type in the current scene, hidden objects included.
template <class T>
T* FindComponentInScene(engine::Engine& engine);

namespace detail {
template <class T>
T* FindComponentIn(const engine::SceneObject& object) {
    if (object.destroyed()) {
        return nullptr;
    }
    if (T* t = object.Find<T>()) {
        return t;
    }
    for (const auto& child : object.children()) {
        if (T* t = FindComponentIn<T>(*child)) {
            return t;
        }
    }
    return nullptr;
}
}  // namespace detail

template <class T>
T* FindComponentInScene(engine::Engine& engine) {
    for (const auto& root : engine.scene().roots()) {
        if (T* t = detail::FindComponentIn<T>(*root)) {
            return t;
        }
    }
    return nullptr;
}

}  // namespace wordloop::automation
