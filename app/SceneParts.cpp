/*
 * Assembles backgrounds, buttons, sliders and panels by attaching engine components to scene
 * objects and setting their fields. The larger builders rest on Place, AddImage and AddText, and
 * hand back references to components that sit on the objects themselves. Order matters to callers:
 * an object is placed before it becomes a button, and a panel is set up before text is added
 * beneath it, because those steps read what is already there.
 */
#include "app/SceneParts.h"

#include <utility>

#include "app/LookStyle.h"
#include "app/Theme.h"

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
    // Panel text grows with the text size setting.
    for (const engine::SceneObject* o = object.parent(); o != nullptr; o = o->parent()) {
        // The search starts at the parent and runs once, as the text is added, so the label must
        // already hang under an object that has its Panel. Stopping at the first match registers
        // the label once even under nested panels.
        if (o->Find<engine::Panel>() != nullptr) {
            look_style::FollowTextSize(label);
            break;
        }
    }
    return label;
}

engine::Text& AddLabel(engine::SceneObject& parent, const std::string& name,
                       const std::string& text, float fontSize, engine::Rgba8 color,
                       engine::Vec2 position, engine::Vec2 size) {
    engine::SceneObject& object = parent.CreateChild(name);
    Place(object, position, size);
    return AddText(object, text, fontSize, color);
}

void AddBackground(engine::Scene& scene) {
    engine::SceneObject& background = scene.CreateObject("Background");
    background.sortOrder = -10;
    background.transform().Stretch();
    AddImage(background, theme::Background(), false);
    background.Add<look_style::LookFollower>();
}

engine::Button& AddButton(engine::SceneObject& object, const std::string& caption, bool primary,
                          float fontSize, std::function<void()> onClick) {
    AddImage(object, primary ? theme::ButtonPrimary() : theme::ButtonSecondary(), true);
    auto& button = object.Add<engine::Button>();
    button.primary = primary;
    button.onClick.Subscribe(std::move(onClick));
    // The caption copies the button's extraSize as it is now; resizing the button later does not
    // resize its label.
    AddLabel(object, "Label", caption, fontSize, primary ? theme::ButtonText() : theme::PanelText(),
             {0, 0}, object.transform().extraSize);
    return button;
}

engine::Slider& AddSlider(engine::SceneObject& parent, const std::string& name,
                          engine::Vec2 position, const SliderLook& look) {
    engine::SceneObject& object = parent.CreateChild(name);
    Place(object, position, look.size);
    // Alpha 0 hides this image, yet it takes the pointer over the whole of look.size.
    AddImage(object, nullptr, true).color = {1, 1, 1, 0};
    auto& slider = object.Add<engine::Slider>();

    engine::SceneObject& track = object.CreateChild("Track");
    // Both spans sit at half height, so the track's height comes from extraSize alone while its
    // width follows the hit area.
    track.transform().spanFrom = {0, 0.5f};
    track.transform().spanTo = {1, 0.5f};
    track.transform().extraSize = {0, look.trackHeight};
    AddImage(track, theme::SliderTrack(), false);

    engine::SceneObject& fill = track.CreateChild("Fill");
    // Both horizontal spans are 0, so the fill starts with no width at the track's left end.
    fill.transform().spanFrom = {0, 0};
    fill.transform().spanTo = {0, 1};
    fill.transform().extraSize = {0, 0};
    AddImage(fill, theme::SliderFill(), false);
    slider.fill = &fill.transform();

    engine::SceneObject& handle = object.CreateChild("Handle");
    handle.transform().PinTo({0, 0.5f});
    handle.transform().extraSize = {look.handleSize, look.handleSize};
    AddImage(handle, theme::SliderHandle(), look.handleTakesInput);
    slider.knob = &handle.transform();
    return slider;
}

PanelParts AddPanel(engine::SceneObject& panel, const std::string& prefix, engine::Vec2 cardSize) {
    panel.transform().Stretch();
    panel.Add<engine::Animator>().SetBool("isHidden", true);
    panel.Add<engine::Fade>();
    auto& animation = panel.Add<engine::Panel>();

    engine::SceneObject& dim = panel.CreateChild(prefix + "Dim");
    dim.transform().Stretch();
    AddImage(dim, theme::PanelDim(), true);

    engine::SceneObject& card = panel.CreateChild(prefix + "Card");
    Place(card, {0, 0}, cardSize);
    // The card takes input as well, so the dim layer is not the only part of the panel that
    // catches presses.
    AddImage(card, theme::PanelCard(), true);
    animation.card = &card.transform();
    return {card, animation};
}

}  // namespace wordloop::scene_parts
