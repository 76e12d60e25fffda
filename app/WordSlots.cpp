// The word slots: two rows of three under the top bar, each a pill with its word and a check
// mark for a found word.
#include <algorithm>
#include <array>
#include <string>

#include "app/GameParts.h"
#include "app/LookStyle.h"
#include "app/Theme.h"
#include "gameplay/Main.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ui.h"

namespace wordloop::game_parts {
namespace {

constexpr Vec2 kSlotSize{326.0f, 112.0f};
constexpr float kSlotGapX = 21.0f;
constexpr float kSlotGapY = 18.0f;
constexpr float kSlotsTop = 210.0f;  // from the canvas's top edge
// A word keeps this far from its slot's ends, clear of the pill's round edge: a long word is
// drawn smaller rather than touch it.
constexpr float kWordMargin = 18.0f;
// A found word's check mark: a badge on the slot's upper right rim, above the letters.
constexpr float kCheckBadge = 44.0f;
constexpr Vec2 kCheckAt{kSlotSize.x / 2 - 30.0f, kSlotSize.y / 2 - 6.0f};

// Shown word slots sit centred in their row, and a single row in the middle of the area, so a
// level with few words does not lean to the left.
class WordSlotLayout : public engine::Component {
  public:
    std::array<SceneObject*, 6> slots{};

    void Update() override {
        int shown = 0;
        for (const SceneObject* slot : slots) {
            shown += slot->shownSelf() ? 1 : 0;
        }
        const int rows = shown > 3 ? 2 : 1;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const int row = static_cast<int>(i) / 3;
            const int inRow = row == 0 ? std::min(shown, 3) : std::max(shown - 3, 0);
            const float k = static_cast<float>(i % 3);
            const float x = (k - static_cast<float>(inRow - 1) / 2.0f) * (kSlotSize.x + kSlotGapX);
            const float y =
                rows == 1 ? 0.0f : (row == 0 ? 1.0f : -1.0f) * (kSlotSize.y + kSlotGapY) / 2;
            slots[i]->transform().SetOffset({x, y});
        }
    }
};

// Hidden until the controller marks the word found.
SceneObject& AddCheckBadge(SceneObject& slot, const std::string& word) {
    SceneObject& badge = slot.CreateChild(word + "Check");
    Place(badge, kCheckAt, {kCheckBadge, kCheckBadge});
    AddImage(badge, theme::CheckBadge(), false);
    SceneObject& tick = badge.CreateChild(word + "CheckTick");
    Place(tick, {0, 0}, {kCheckBadge * 0.72f, kCheckBadge * 0.72f});
    AddImage(tick, theme::CheckTick(), false);
    badge.SetShown(false);
    return badge;
}

}  // namespace

void BuildWordSlots(engine::Scene& scene, Main& main) {
    SceneObject& area = scene.CreateObject("WordSlots");
    area.transform().PinTo({0.5f, 1});
    area.transform().origin = {0.5f, 1};
    Place(area, {0, -kSlotsTop}, {3 * kSlotSize.x + 2 * kSlotGapX, 2 * kSlotSize.y + kSlotGapY});
    auto& layout = area.Add<WordSlotLayout>();
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i + 1);
        SceneObject& slot = area.CreateChild("Word" + n + "Bg");
        Place(slot, {0, 0}, kSlotSize);
        AddImage(slot, theme::WordSlot(), false);
        SceneObject& label = slot.CreateChild("Word" + n);
        label.transform().Stretch();
        engine::Text& text = AddText(label, "", 54, Main::kWordGrey);
        text.fitMargin = kWordMargin;
        look_style::FollowTextSize(text);
        main.wordTexts.at(static_cast<std::size_t>(i)) = &text;
        main.wordBgObjs.at(static_cast<std::size_t>(i)) = &slot;
        main.wordFoundMarks.at(static_cast<std::size_t>(i)) = &AddCheckBadge(slot, "Word" + n);
        layout.slots[static_cast<std::size_t>(i)] = &slot;
    }
    layout.Update();  // the first frame already shows the slots in place
}

}  // namespace wordloop::game_parts
