#include "app/SceneParts.h"

namespace wordloop::scene_parts {

void Place(engine::GameObject& object, engine::Vec2 position, engine::Vec2 size) {
    object.transform().sizeDelta = size;
    object.transform().SetAnchoredPosition(position);
}

engine::Image& AddImage(engine::GameObject& object, const engine::SpriteRef& sprite,
                        bool takesInput) {
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.raycastTarget = takesInput;
    return image;
}

engine::Text& AddText(engine::GameObject& object, const std::string& text, float fontSize,
                      engine::Color32 color) {
    auto& label = object.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.SetColor32(color);
    return label;
}

engine::Text& AddLabel(engine::GameObject& parent, const std::string& name, const std::string& text,
                       float fontSize, engine::Color32 color, engine::Vec2 position,
                       engine::Vec2 size) {
    engine::GameObject& object = parent.CreateChild(name);
    Place(object, position, size);
    return AddText(object, text, fontSize, color);
}

}  // namespace wordloop::scene_parts
