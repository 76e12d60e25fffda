#include "platform/engine/Scene.h"

namespace engine {

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name) {
    roots_.push_back(std::make_unique<GameObject>(std::move(name), this));
    return *roots_.back();
}

GameObject& Scene::CreateTemplate(std::string name) {
    templates_.push_back(std::make_unique<GameObject>(std::move(name), this));
    templates_.back()->template_ = true;
    return *templates_.back();
}

}  // namespace engine
