#pragma once
// The engine's own state, shared by the files that carry out its jobs (the frame, pointer
// dispatch, hit testing and drawing, routines, destruction). Not for use outside the engine.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Keys.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace engine {

// Game time is a sum of frame durations; waits compare against it with this slack so that
// 60 frames of 1/60 s count as one second.
constexpr double kTimeEpsilon = 1e-9;

// A new engine is a new run of the application: no quit requested, the default frame policy.
void ResetAppControl();

struct Engine::RoutineState {
    Component* owner = nullptr;
    Routine routine;
    std::size_t next = 0;  // index of the step to run next
    Wait wait = Wait::NextFrame();
    double since = 0.0;  // game time when the wait began
    int64_t frame = 0;   // frame in which the wait began
    bool finished = false;
};

struct Engine::Impl {
    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    struct DelayedDestroy {
        SceneObject* object;
        double due;
    };
    struct PointerEvent {
        enum class Kind { Move, Press, Release };
        Kind kind;
        Vec2 position;
    };

    std::vector<SceneEntry> scenes;
    std::unique_ptr<Scene> current;
    std::unique_ptr<Scene> survivors;
    std::optional<std::string> pendingLoad;
    bool started = false;

    double time = 0.0;
    double timeCompensation = 0.0;  // compensated summation keeps long runs exact
    float frameSeconds = 0.0f;
    int64_t frameNumber = 0;
    // The store's problem as the last frame's ticks saw it: the store may find one while it
    // commits after them (or between frames), and whatever says so needs another frame.
    std::string problemSeen;

    // Live components in creation order; pointers are dropped before their objects are freed.
    std::vector<Component*> registry;
    std::vector<Component*> pendingStart;
    // The next frame's pendingStart while this one's is walked: kept to reuse its storage,
    // since components under hidden objects wait there frame after frame.
    std::vector<Component*> notYetStarted;
    std::vector<Component*> pendingCreated;
    std::vector<std::unique_ptr<RoutineState>> routines;
    std::vector<DelayedDestroy> delayed;
    std::vector<PointerEvent> events;
    std::vector<KeyPress> keys;
    // SceneObject::destroyMarks_ as of the last walk for destroyed objects (none yet).
    uint64_t releasedMarks = UINT64_MAX;

    Vec2 pointer;
    bool held = false;
    uint64_t presses = 0;  // presses dispatched so far
    SceneObject* pressed = nullptr;

    // Keyboard focus (Focus.cpp): where it stands, and whether its ring shows.
    SceneObject* focus = nullptr;
    bool focusShown = false;

    const SceneEntry* FindScene(const std::string& name) const {
        for (const auto& s : scenes) {
            if (s.name == name) {
                return &s;
            }
        }
        return nullptr;
    }

    std::vector<SceneObject*> SortedRoots() const {
        std::vector<SceneObject*> roots;
        roots.reserve((current ? current->roots().size() : 0) +
                      (survivors ? survivors->roots().size() : 0));
        for (const Scene* s : {current.get(), survivors.get()}) {
            if (s != nullptr) {
                for (const auto& r : s->roots()) {
                    roots.push_back(r.get());
                }
            }
        }
        std::sort(roots.begin(), roots.end(), [](const SceneObject* a, const SceneObject* b) {
            return Engine::DrawsBefore(a, b);
        });
        return roots;
    }
};

// Here rather than in one source file, so the sort of every frame's roots inlines it.
inline bool Engine::DrawsBefore(const SceneObject* a, const SceneObject* b) {
    return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->serial_ < b->serial_;
}

}  // namespace engine
