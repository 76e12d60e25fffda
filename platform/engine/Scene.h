#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"

namespace engine {

// A scene's objects. Built in code by a builder registered with the engine under the scene's
// name. Templates are objects outside the scene tree: never found, drawn or called; they exist
// only to be copied with SceneObject::Instantiate.
class Engine;

class Scene {
  public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }

    SceneObject& CreateObject(std::string name);    // a new root object
    SceneObject& CreateTemplate(std::string name);  // a detached template object
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    const std::vector<std::unique_ptr<SceneObject>>& templates() const { return templates_; }

  private:
    friend class Engine;
    friend class SceneObject;
    std::string name_;
    Engine* engine_ = nullptr;  // set for the scenes an engine runs; others get no calls
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<std::unique_ptr<SceneObject>> templates_;
};

using SceneBuilder = std::function<void(Scene&)>;

}  // namespace engine
