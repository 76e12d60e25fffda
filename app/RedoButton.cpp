// The redo button beside undo: touch has no keys, so the history forward needs a button of its
// own. It follows the same rules as the redo keys and is dimmed while redo is refused.
#include <string>

#include "app/GameParts.h"
#include "gameplay/Main.h"
#include "platform/engine/Ui.h"

namespace wordloop::game_parts {

void AddHookedArrow(SceneObject& button, const std::string& prefix, bool forward) {
    // Drawn back to the left: a head, a shaft and the turn it came up by; redo mirrors it.
    const float side = forward ? -1.0f : 1.0f;
    const auto at = [side](float x, float y) { return Vec2{side * x, y}; };
    AddStroke(button, prefix + "HeadUp", at(-15, 23), {34, 14}, side * 45);
    AddStroke(button, prefix + "HeadDown", at(-15, 1), {34, 14}, side * -45);
    AddStroke(button, prefix + "Shaft", at(1, 12), {46, 14}, 0);
    AddStroke(button, prefix + "Turn", at(17, -8), {14, 54}, 0);
}

SceneObject& AddRedoButton(SceneObject& bar, Main& main, int slot) {
    SceneObject& redo = AddBarButton(bar, "RedoButton", slot);
    redo.Find<engine::Button>()->onClick.Subscribe([&main] { main.Redo(); });
    redo.Add<engine::Fade>();
    AddHookedArrow(redo, "RedoIcon", true);
    return redo;
}

}  // namespace wordloop::game_parts
