#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace engine {

class Scene;

// A scene object: a name, a shown/hidden state, a parent and children, a 2D rectangle and
// attached components. Objects are owned by their parent (roots by their scene); everything
// else holds plain non-owning pointers.
class SceneObject {
  public:
    SceneObject(std::string name, Scene* scene);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool shownSelf() const { return shown_; }
    void SetShown(bool shown) {
        if (shown_ != shown) {
            shown_ = shown;
            ++shownStateVersion_;
        }
    }
    // Shown, all ancestors shown, and not destroyed.
    bool shown() const;
    bool destroyed() const { return destroyed_; }

    Transform& transform() { return rect_; }
    const Transform& transform() const { return rect_; }

    SceneObject* parent() const { return parent_; }
    // Throws std::out_of_range when there is no such child.
    SceneObject& child(std::size_t index) const;
    SceneObject& CreateChild(std::string name);

    // Adds a component. At run time its OnCreated() runs at once; while a scene is being built it
    // runs after the builder returns.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    // First component of type T (or derived), or nullptr.
    template <class T>
    T* Find() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroyed_) {
                return t;
            }
        }
        return nullptr;
    }
    // Like Find, but a missing component is a content error.
    template <class T>
    T& Require() const {
        T* t = Find<T>();
        if (t == nullptr) {
            throw std::logic_error("object '" + name_ + "' lacks a required component");
        }
        return *t;
    }
    // The component on this object, else on its first child, else nullptr.
    template <class T>
    T* FindHereOrFirstChild() const {
        if (T* t = Find<T>()) {
            return t;
        }
        return children_.empty() ? nullptr : children_.front()->Find<T>();
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }

    // Draw/hit order among root objects (higher is on top); children follow their parent.
    int sortOrder = 0;

    // --- Scene-wide operations ---

    // The first shown object with this name in the current scene or among the objects that
    // survive scene loads; nullptr when there is none.
    static SceneObject* FindShown(std::string_view name);
    // Destroys the object and its children: at once (gone from finding and drawing, no further
    // calls; memory is released at the end of the frame) or after `delaySeconds` of game time.
    static void Destroy(SceneObject& object, double delaySeconds = 0.0);
    // Keeps a root object (and its children) alive across scene loads.
    static void KeepAcrossScenes(SceneObject& object);
    // Copies `original` with its components and children as a child of `parent`.
    // The copy's components get their OnCreated() at once.
    static SceneObject& Instantiate(const SceneObject& original, Transform& parent);

    Scene* scene() const { return scene_; }
    bool persistent() const;

  private:
    friend class Scene;
    friend class Engine;
    void Attach(std::unique_ptr<Component> c);
    // The Component::Kind bits of a component's type.
    static uint8_t KindsOf(const Component& c);
    // Marks this object, its children and all their components destroyed.
    void MarkDestroyed();
    bool DestroyedWithAncestor() const;
    SceneObject& Root();
    void SetSceneRecursive(Scene* scene);
    static std::unique_ptr<SceneObject> Copy(const SceneObject& original, SceneObject& parent,
                                             std::vector<Component*>& copied);

    // Moves whenever any object is shown, hidden or destroyed: a cached shown
    // answer holds while it stays put (the frame asks it for every component).
    static inline uint64_t shownStateVersion_ = 1;
    // Moves whenever any object is marked destroyed: the engine walks its trees for objects to
    // release only when it moved.
    static inline uint64_t destroyMarks_ = 0;

    std::string name_;
    Scene* scene_;
    SceneObject* parent_ = nullptr;
    bool shown_ = true;
    bool destroyed_ = false;
    bool persistent_ = false;
    bool template_ = false;       // a template or inside one: never found, drawn or called
    uint8_t componentKinds_ = 0;  // every Component::Kind among the components, live or not
    mutable bool shownCached_ = false;
    uint64_t serial_;                    // creation order, breaks sortOrder ties among roots
    mutable uint64_t shownVersion_ = 0;  // shownStateVersion_ when shownCached_ was worked out
    Transform rect_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;
};

}  // namespace engine
