/*
 * Creates a scene's root objects and templates, both owned by the scene; the template_ flag keeps
 * a template's components from being registered.
 */
#include "platform/engine/Scene.h"

namespace engine {

Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string name) {
    roots_.push_back(std::make_unique<SceneObject>(std::move(name), this));
    return *roots_.back();
}

SceneObject& Scene::CreateTemplate(std::string name) {
    templates_.push_back(std::make_unique<SceneObject>(std::move(name), this));
    templates_.back()->template_ = true;
    return *templates_.back();
}

}  // namespace engine
