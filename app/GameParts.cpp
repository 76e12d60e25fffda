/*
 * Builds two kinds of button for the game scene: a round one returned for the caller to finish,
 * and a captioned one for panel cards that is complete with its callback.
 */
#include "app/GameParts.h"

#include <utility>

#include "app/Theme.h"
#include "platform/engine/Ui.h"

namespace wordloop::game_parts {

SceneObject& AddRoundButton(SceneObject& parent, const std::string& name, Vec2 position) {
    SceneObject& button = parent.CreateChild(name);
    Place(button, position, {kRoundButton, kRoundButton});
    AddImage(button, theme::ButtonRound(), true);
    // Has no click handler yet; the caller attaches it.
    button.Add<engine::Button>();
    return button;
}

void AddCardButton(SceneObject& card, const std::string& name, const std::string& caption,
                   bool primary, Vec2 position, Vec2 size, std::function<void()> onClick) {
    SceneObject& object = card.CreateChild(name);
    Place(object, position, size);
    scene_parts::AddButton(object, caption, primary, kButtonFont, std::move(onClick));
}

}  // namespace wordloop::game_parts
