#pragma once
// Small builders both scenes lay their content out with.
#include <functional>
#include <string>

#include "platform/engine/Animator.h"
#include "platform/engine/Math.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Ui.h"

namespace wordloop::scene_parts {

void Place(engine::SceneObject& object, engine::Vec2 position, engine::Vec2 size);
// Images take the pointer unless told otherwise, like the toolkit's own default.
engine::Image& AddImage(engine::SceneObject& object, const engine::SpriteRef& sprite,
                        bool takesInput = true);
// Text inside a panel follows the text size setting (sized at `fontSize` at 100 %).
engine::Text& AddText(engine::SceneObject& object, const std::string& text, float fontSize,
                      engine::Rgba8 color);
// A child object holding a text label, placed in its parent.
engine::Text& AddLabel(engine::SceneObject& parent, const std::string& name,
                       const std::string& text, float fontSize, engine::Rgba8 color,
                       engine::Vec2 position, engine::Vec2 size);

// The background both scenes draw on, under everything else; it keeps the scene in the chosen
// look.
void AddBackground(engine::Scene& scene);

// Makes a placed object a pill button: its image is the hit area, its caption a child
// "Label" over the whole button.
engine::Button& AddButton(engine::SceneObject& object, const std::string& caption, bool primary,
                          float fontSize, std::function<void()> onClick);

// How a volume slider looks and where it takes the pointer.
struct SliderLook {
    engine::Vec2 size;  // the hit area, invisible
    float trackHeight;  // the drawn track, centred in the hit area
    float handleSize;
    // Whether the handle takes presses of its own where it overhangs the hit area.
    bool handleTakesInput;
};
// A slider object `name`: a track with its fill, and a handle riding on it.
engine::Slider& AddSlider(engine::SceneObject& parent, const std::string& name,
                          engine::Vec2 position, const SliderLook& look);

struct PanelParts {
    engine::SceneObject& card;
    engine::Panel& panel;
};
// Makes `panel` an animated panel over the whole canvas: a dim layer "<prefix>Dim" that takes
// the presses meant for what lies under it, and a card "<prefix>Card" that slides in. Hidden
// when the scene loads.
PanelParts AddPanel(engine::SceneObject& panel, const std::string& prefix, engine::Vec2 cardSize);

}  // namespace wordloop::scene_parts
