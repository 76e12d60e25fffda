/*
 * Builds, copies, hides and destroys trees of scene objects. Operations that involve component
 * calls or game time first ask ManagingEngine(): with an engine running the scene they are handed
 * to it, otherwise the object's own flags are changed directly. Destroying only marks objects and
 * components, which stay in their lists until released elsewhere, so code that walks those lists
 * has to check destroyed_. Static version counters tell cached answers when they are out of date.
 */
#include "platform/engine/SceneObject.h"

#include <typeinfo>

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Ui.h"

namespace engine {

namespace {

// Shared by all scenes and incremented before use, so the first object gets 1 and a copy gets a
// number of its own.
uint64_t nextSerial = 0;

// The engine that runs this object's scene, or nullptr for templates and for objects of
// scenes no engine runs (those get no calls at all).
Engine* ManagingEngine(const SceneObject& o, bool isTemplate) {
    if (isTemplate || o.scene() == nullptr || !Engine::Exists()) {
        return nullptr;
    }
    Engine& e = Engine::Get();
    return e.Runs(*o.scene()) ? &e : nullptr;
}

}  // namespace

SceneObject::SceneObject(std::string name, Scene* scene)
    : name_(std::move(name)), scene_(scene), serial_(++nextSerial), rect_(*this) {}

SceneObject::~SceneObject() = default;

bool SceneObject::shown() const {
    // Parents never change, so only a show, hide or destroy anywhere can change the answer.
    if (shownVersion_ != shownStateVersion_) {
        // The parent's call refreshes its own cache on the way. A new object holds version 0 while
        // the shared one starts at 1, so its first call works the answer out.
        shownCached_ = shown_ && !destroyed_ && (parent_ == nullptr || parent_->shown());
        shownVersion_ = shownStateVersion_;
    }
    return shownCached_;
}

bool SceneObject::DestroyedWithAncestor() const {
    // An object added under a destroyed parent is not marked itself, so its own flag is not
    // enough.
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
        if (o->destroyed_) {
            return true;
        }
    }
    return false;
}

SceneObject& SceneObject::Root() {
    SceneObject* o = this;
    while (o->parent_ != nullptr) {
        o = o->parent_;
    }
    return *o;
}

bool SceneObject::persistent() const {
    const SceneObject* o = this;
    while (o->parent_ != nullptr) {
        o = o->parent_;
    }
    // The flag counts only on the root, so a whole tree persists or goes together.
    return o->persistent_;
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) {
        child->SetSceneRecursive(scene);
    }
}

void SceneObject::MarkDestroyed() {
    // Both counters must move with the flag: one makes cached shown() answers stale, the other
    // tells the engine there is something to release.
    ++destroyMarks_;
    ++shownStateVersion_;
    destroyed_ = true;
    for (auto& c : components_) {
        c->destroyed_ = true;
    }
    for (auto& child : children_) {
        child->MarkDestroyed();
    }
}

SceneObject& SceneObject::child(std::size_t index) const {
    // Destroyed children still in the list count towards the index.
    if (index >= children_.size()) {
        throw std::out_of_range("object '" + name_ + "' has no child " + std::to_string(index));
    }
    return *children_[index];
}

SceneObject& SceneObject::CreateChild(std::string name) {
    auto child = std::make_unique<SceneObject>(std::move(name), scene_);
    child->parent_ = this;
    child->template_ = template_;
    children_.push_back(std::move(child));
    return *children_.back();
}

uint8_t SceneObject::KindsOf(const Component& c) {
    uint8_t kinds = 0;
    // Image and Text are tried only on a Drawn, so an Image gets both kDrawn and kImage, and other
    // components skip two casts.
    if (const auto* g = dynamic_cast<const Drawn*>(&c)) {
        kinds |= Component::kDrawn;
        if (dynamic_cast<const Image*>(g) != nullptr) {
            kinds |= Component::kImage;
        }
        if (dynamic_cast<const Text*>(g) != nullptr) {
            kinds |= Component::kText;
        }
    }
    if (dynamic_cast<const Fade*>(&c) != nullptr) {
        kinds |= Component::kFade;
    }
    if (dynamic_cast<const Panel*>(&c) != nullptr) {
        kinds |= Component::kPanel;
    }
    return kinds;
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.owner_ = this;
    ref.created_ = ref.started_ = ref.destroyed_ = false;
    ref.kinds_ = KindsOf(ref);
    componentKinds_ |= ref.kinds_;
    // Stored before it is registered, because registering can run OnCreated(), which may look for
    // components on this object. The reference stays good, as moving the pointer does not move the
    // component.
    components_.push_back(std::move(c));
    if (Engine* e = ManagingEngine(*this, template_)) {
        e->RegisterComponent(ref);
    } else if (DestroyedWithAncestor()) {
        ref.destroyed_ = true;
    }
}

SceneObject* SceneObject::FindShown(std::string_view name) {
    if (!Engine::Exists()) {
        return nullptr;
    }
    const auto found = Engine::Get().FindAll(name);
    return found.empty() ? nullptr : found.front();
}

void SceneObject::Destroy(SceneObject& object, double delaySeconds) {
    if (Engine* e = ManagingEngine(object, object.template_)) {
        e->ScheduleDestroy(object, delaySeconds);
    } else {
        // No engine means no game time to wait for, so the delay is ignored.
        object.MarkDestroyed();
    }
}

void SceneObject::KeepAcrossScenes(SceneObject& object) {
    if (Engine* e = ManagingEngine(object, object.template_)) {
        e->MarkPersistent(object);
    } else {
        // Asking for a child keeps its whole tree, as persistent() reads the root.
        object.Root().persistent_ = true;
    }
}

// Copies the tree; the copied components are collected in tree order, for their creation
// calls once the whole copy exists.
std::unique_ptr<SceneObject> SceneObject::Copy(const SceneObject& original, SceneObject& parent,
                                               std::vector<Component*>& copied) {
    auto copy = std::make_unique<SceneObject>(original.name_, parent.scene_);
    copy->parent_ = &parent;
    copy->template_ = parent.template_;
    copy->shown_ = original.shown_;
    copy->sortOrder = original.sortOrder;
    copy->rect_ = original.rect_;
    // Assigning the transform brought the original's owner along; left so, the copy's rectangle
    // would resolve through the original's parents.
    copy->rect_.owner_ = copy.get();
    for (const auto& c : original.components_) {
        if (c->destroyed_) {
            continue;
        }
        auto clone = c->Clone();
        clone->owner_ = copy.get();
        clone->created_ = clone->started_ = clone->destroyed_ = false;
        // A level set-up copies a tile template 48 times: no casts when the copy is of the
        // original's own type (comparing type_info is a pointer compare then).
        const Component& cloned = *clone;
        const Component& source = *c;
        // A Clone() that returns another type than its source gets its kinds worked out afresh.
        clone->kinds_ = typeid(cloned) == typeid(source) ? c->kinds_ : KindsOf(cloned);
        copy->componentKinds_ |= clone->kinds_;
        copied.push_back(clone.get());
        copy->components_.push_back(std::move(clone));
    }
    for (const auto& child : original.children_) {
        if (!child->destroyed_) {
            copy->children_.push_back(Copy(*child, *copy, copied));
        }
    }
    return copy;
}

SceneObject& SceneObject::Instantiate(const SceneObject& original, Transform& parent) {
    if (original.DestroyedWithAncestor()) {
        throw std::logic_error("cannot copy the destroyed object '" + original.name_ + "'");
    }
    SceneObject& parentObject = parent.object();
    std::vector<Component*> copied;
    // The copy is built detached, so parent may be the original itself or lie inside it without
    // the copying running into its own output.
    auto copy = Copy(original, parentObject, copied);
    SceneObject& ref = *copy;
    parentObject.children_.push_back(std::move(copy));
    Engine* e = ManagingEngine(ref, ref.template_);
    // Registering starts only once the copy hangs in the tree. It goes through the collected list,
    // since an OnCreated() may add components, which Attach() registers itself.
    for (Component* c : copied) {
        if (e != nullptr) {
            e->RegisterComponent(*c);
        } else if (ref.DestroyedWithAncestor()) {
            c->destroyed_ = true;
        }
    }
    return ref;
}

}  // namespace engine
