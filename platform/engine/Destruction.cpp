// Destroying objects at once or after a delay, keeping them across scene loads, and releasing
// what was destroyed at the end of the frame.
#include <algorithm>

#include "platform/engine/EngineState.h"

namespace engine {

void Engine::ScheduleDestroy(SceneObject& object, double delaySeconds) {
    if (object.destroyed_) {
        return;
    }
    // Written as a negated comparison so that a NaN delay destroys at once, like zero or a
    // negative one.
    if (!(delaySeconds > 0.0)) {
        object.MarkDestroyed();
        return;
    }
    // The entry holds a bare pointer, which ReleaseDestroyed drops before it frees the object.
    impl_->delayed.push_back({&object, impl_->time + delaySeconds});
}

void Engine::DestroyDue() {
    Impl& m = *impl_;
    // The list is moved out first, so entries not yet due can be pushed back without disturbing
    // the loop.
    auto delayed = std::move(m.delayed);
    m.delayed.clear();
    for (const auto& d : delayed) {
        if (d.object->destroyed_) {
            continue;
        }
        if (m.time + kTimeEpsilon >= d.due) {
            d.object->MarkDestroyed();
        } else {
            m.delayed.push_back(d);
        }
    }
}

// Persistence belongs to whole trees: marking a child keeps its root and everything under that
// root.
void Engine::MarkPersistent(SceneObject& object) {
    SceneObject& root = object.Root();
    if (root.persistent_) {
        return;
    }
    root.persistent_ = true;
    Scene* from = root.scene_;
    if (from == nullptr || from == impl_->survivors.get()) {
        return;
    }
    auto& roots = from->roots_;
    const auto it =
        std::find_if(roots.begin(), roots.end(), [&](const auto& r) { return r.get() == &root; });
    if (it == roots.end()) {
        return;
    }
    // Only the owning pointer moves, so `root` stays valid; the emptied slot is erased afterwards.
    impl_->survivors->roots_.push_back(std::move(*it));
    roots.erase(it);
    root.SetSceneRecursive(impl_->survivors.get());
}

// Takes the topmost destroyed object of each branch, its subtree going along inside it, and looks
// deeper only under living ones. Emptied slots are erased after the loop, so the walk is not
// disturbed.
void Engine::ExtractDestroyed(std::vector<std::unique_ptr<SceneObject>>& objects,
                              std::vector<std::unique_ptr<SceneObject>>& out) {
    for (auto& o : objects) {
        if (o->destroyed_) {
            out.push_back(std::move(o));
        } else {
            ExtractDestroyed(o->children_, out);
        }
    }
    std::erase_if(objects, [](const auto& o) { return o == nullptr; });
}

// Runs a parent's components before its children. The created_ flag is cleared before the call so
// no component hears OnDestroyed twice, and indices keep the walk valid if a callback appends to
// these lists.
void Engine::CallOnDestroy(SceneObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (c->created_) {
            c->created_ = false;
            c->OnDestroyed();
        }
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i) {
        CallOnDestroy(*o.children_[i]);
    }
}

void Engine::ReleaseDestroyed() {
    Impl& m = *impl_;
    // Repeats because an OnDestroyed callback may destroy more objects; it stops once the mark
    // counter has not moved since the last pass.
    for (;;) {
        // Most frames destroy nothing: no walk over the whole tree then.
        if (m.releasedMarks == SceneObject::destroyMarks_) {
            return;
        }
        m.releasedMarks = SceneObject::destroyMarks_;
        std::vector<std::unique_ptr<SceneObject>> graveyard;
        for (Scene* s : {m.current.get(), m.survivors.get()}) {
            if (s != nullptr) {
                ExtractDestroyed(s->roots_, graveyard);
            }
        }
        if (graveyard.empty()) {
            return;
        }
        for (auto& g : graveyard) {
            g->MarkDestroyed();  // children created under a destroyed parent go too
        }
        m.releasedMarks = SceneObject::destroyMarks_;  // those marks need no walk: all are out
        // Drop every pointer into the graveyard before any of it is freed.
        const auto gone = [](const Component* c) { return c->destroyed_; };
        std::erase_if(m.registry, gone);
        std::erase_if(m.pendingStart, gone);
        std::erase_if(m.pendingCreated, gone);
        std::erase_if(m.routines, [](const auto& r) { return r->owner->destroyed_; });
        std::erase_if(m.delayed, [](const auto& d) { return d.object->destroyed_; });
        if (m.pressed != nullptr && m.pressed->destroyed_) {
            m.pressed = nullptr;
        }
        if (m.focus != nullptr && m.focus->destroyed_) {
            m.focus = nullptr;
        }
        // Callbacks run after the engine's lists are purged but while the whole graveyard is still
        // allocated, so objects dying together can still reach each other. The memory goes when
        // this pass ends.
        for (auto& g : graveyard) {
            CallOnDestroy(*g);
        }
    }
}

}  // namespace engine
