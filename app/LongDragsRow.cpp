/*
 * Builds a caption beside a button whose press inverts the stored long-drags setting and rewrites
 * the button's own text. Nothing here polls the setting, so a change made elsewhere leaves the
 * shown word as it was until the next press.
 */
#include "app/LongDragsRow.h"

#include "app/SceneParts.h"
#include "app/Theme.h"
#include "platform/engine/Ui.h"
#include "services/LongDrags.h"

namespace wordloop {
namespace {

constexpr float kRowWidth = 640.0f;
// A thumb's height on a phone 390 px wide (44 CSS px at 390 / 1080).
constexpr engine::Vec2 kSwitchSize{220.0f, 124.0f};
constexpr float kFont = 52.0f;

const char* Caption(bool on) {
    return on ? "ON" : "OFF";
}

}  // namespace

void AddLongDragsRow(engine::SceneObject& card, engine::Vec2 position) {
    // With `position.x` at 0 the caption spans -340 to 80 and the switch 100 to 320, leaving a
    // 20-unit gap.
    engine::Text& caption = scene_parts::AddLabel(
        card, "LongDragsCaption", "Long drags", kFont, theme::PanelText(),
        {position.x - kSwitchSize.x / 2 - 20, position.y}, {kRowWidth - kSwitchSize.x, 80});
    caption.alignment = engine::TextAlign::Left;

    engine::SceneObject& toggle = card.CreateChild("LongDragsButton");
    scene_parts::Place(toggle, {position.x + (kRowWidth - kSwitchSize.x) / 2, position.y},
                       kSwitchSize);
    scene_parts::AddButton(toggle, Caption(LongDrags::IsOn()), false, kFont, [&toggle] {
        const bool on = !LongDrags::IsOn();
        LongDrags::Set(on);
        toggle.FindHereOrFirstChild<engine::Text>()->text = Caption(on);
    });
}

}  // namespace wordloop
