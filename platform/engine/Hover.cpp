#include "platform/engine/Hover.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Ui.h"

namespace engine {

bool PressReachesButton(Engine& engine, Vec2 screenPx) {
    // The press goes to the hit object or its first ancestor that takes the pointer.
    for (const SceneObject* o = engine.HitTest(screenPx); o != nullptr; o = o->parent()) {
        if (o->Find<PointerTarget>() != nullptr) {
            const Button* button = o->Find<Button>();
            return button != nullptr && button->enabled;
        }
    }
    return false;
}

}  // namespace engine
