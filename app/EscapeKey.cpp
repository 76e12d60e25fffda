#include "app/EscapeKey.h"

#include <array>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Ui.h"

namespace wordloop {
namespace {

using engine::Button;
using engine::SceneObject;
using engine::Vec2;

// In order: the close buttons first, so Escape on an open pause panel closes it.
constexpr std::array<const char*, 3> kButtons{"PauseCloseButton", "SettingsCloseButton",
                                              "PauseButton"};

bool Within(const SceneObject* hit, const SceneObject& object) {
    for (const SceneObject* o = hit; o != nullptr; o = o->parent()) {
        if (o == &object) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool PressEscape(engine::Engine& engine) {
    for (const char* name : kButtons) {
        for (SceneObject* object : engine.FindAll(name)) {
            Button* button = object->Find<Button>();
            if (button == nullptr || !button->enabled || !object->shown()) {
                continue;
            }
            // Reachable: a press at its centre would land on it, not on what covers it.
            const Vec2 centre =
                engine.canvasFit().CanvasToScreen(object->transform().WorldGeometry().center);
            if (!Within(engine.HitTest(centre), *object)) {
                continue;
            }
            button->onClick.Raise();
            return true;
        }
    }
    return false;
}

bool EscapeKey::OnKey(const engine::KeyPress& press) {
    if (press.key != engine::Key::Escape) {
        return false;
    }
    PressEscape(engine::Engine::Get());
    return true;
}

}  // namespace wordloop
