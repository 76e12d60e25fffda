#include "app/GameParts.h"

#include <utility>

#include "app/SceneParts.h"
#include "app/Theme.h"
#include "platform/engine/Ui.h"

namespace wordloop::game_parts {

engine::SceneObject& AddRoundButton(engine::SceneObject& parent, const std::string& name,
                                    engine::Vec2 position) {
    engine::SceneObject& button = parent.CreateChild(name);
    scene_parts::Place(button, position, {kRoundButton, kRoundButton});
    scene_parts::AddImage(button, theme::ButtonRound(), true);
    button.Add<engine::Button>();
    return button;
}

void AddCardButton(engine::SceneObject& card, const std::string& name, const std::string& caption,
                   bool primary, engine::Vec2 position, engine::Vec2 size,
                   std::function<void()> onClick) {
    engine::SceneObject& object = card.CreateChild(name);
    scene_parts::Place(object, position, size);
    scene_parts::AddButton(object, caption, primary, kButtonFont, std::move(onClick));
}

}  // namespace wordloop::game_parts
