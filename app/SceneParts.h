#pragma once
// Small builders both scenes lay their content out with.
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Ui.h"

namespace wordloop::scene_parts {

void Place(engine::SceneObject& object, engine::Vec2 position, engine::Vec2 size);
// Images take the pointer unless told otherwise, like the toolkit's own default.
engine::Image& AddImage(engine::SceneObject& object, const engine::SpriteRef& sprite,
                        bool takesInput = true);
engine::Text& AddText(engine::SceneObject& object, const std::string& text, float fontSize,
                      engine::Rgba8 color);
// A child object holding a text label, placed in its parent.
engine::Text& AddLabel(engine::SceneObject& parent, const std::string& name,
                       const std::string& text, float fontSize, engine::Rgba8 color,
                       engine::Vec2 position, engine::Vec2 size);

}  // namespace wordloop::scene_parts
