#include "app/SceneParts.h"

namespace wordloop::scene_parts {

void Place(engine::SceneObject& object, engine::Vec2 position, engine::Vec2 size) {
    object.transform().extraSize = size;
    object.transform().SetOffset(position);
}

engine::Image& AddImage(engine::SceneObject& object, const engine::SpriteRef& sprite,
                        bool takesInput) {
    auto& image = object.Add<engine::Image>();
    image.sprite = sprite;
    image.takesInput = takesInput;
    return image;
}

engine::Text& AddText(engine::SceneObject& object, const std::string& text, float fontSize,
                      engine::Rgba8 color) {
    auto& label = object.Add<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.SetRgba8(color);
    return label;
}

engine::Text& AddLabel(engine::SceneObject& parent, const std::string& name,
                       const std::string& text, float fontSize, engine::Rgba8 color,
                       engine::Vec2 position, engine::Vec2 size) {
    engine::SceneObject& object = parent.CreateChild(name);
    Place(object, position, size);
    return AddText(object, text, fontSize, color);
}

}  // namespace wordloop::scene_parts
