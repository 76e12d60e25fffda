#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace engine {

SceneObject& Component::object() const {
    if (owner_ == nullptr) {
        throw std::logic_error("component is not attached to an object");
    }
    return *owner_;
}

Transform& Component::transform() const {
    return object().transform();
}

void Component::StartRoutine(Routine routine) {
    // A destroyed component gets no further calls, so its routines never start.
    if (destroyed_ || owner_ == nullptr) {
        return;
    }
    Engine::Get().StartRoutine(*this, std::move(routine));
}

}  // namespace engine
