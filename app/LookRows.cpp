/*
 * Builds three setting buttons, each pairing a function that words the current value with one that
 * steps it on. A press changes only the setting in `Look`; the label follows when the row's
 * RowCaption component next updates and asks the wording function again. `Look` is thus the one
 * source of the value, and the label is never read back to decide the next step.
 */
#include "app/LookRows.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "app/SceneParts.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ui.h"
#include "services/Look.h"

namespace wordloop {
namespace {

constexpr engine::Vec2 kRowSize{640, 124};  // a thumb's height: 44 CSS px at 390 px wide
constexpr float kRowFont = 46.0f;

std::string LookCaption() {
    switch (Look::Choice()) {
        case LookChoice::Light:
            return "Look: Light";
        case LookChoice::Dark:
            return "Look: Dark";
        case LookChoice::HighContrast:
            return "Look: High contrast";
        case LookChoice::System:
            break;
    }
    return "Look: System";
}

std::string MotionCaption() {
    return Look::ReducedMotionSetting() ? "Reduced motion: On" : "Reduced motion: Off";
}

std::string TextSizeCaption() {
    return "Text size: " + std::to_string(Look::TextSizePercent()) + " %";
}

void NextLook() {
    constexpr LookChoice kOrder[] = {LookChoice::System, LookChoice::Light, LookChoice::Dark,
                                     LookChoice::HighContrast};
    // Steps System, Light, Dark, High contrast, then System again. Every choice must appear in
    // kOrder, because the result of the search is advanced without a check for not found.
    const auto* at = std::find(std::begin(kOrder), std::end(kOrder), Look::Choice());
    const auto next = std::next(at) == std::end(kOrder) ? kOrder[0] : *std::next(at);
    Look::SetChoice(next);
}

void NextTextSize() {
    const auto* at = std::find(std::begin(Look::kTextSizes), std::end(Look::kTextSizes),
                               Look::TextSizePercent());
    // The last size wraps round to the first.
    const auto next =
        std::next(at) >= std::end(Look::kTextSizes) ? Look::kTextSizes[0] : *std::next(at);
    Look::SetTextSizePercent(next);
}

// Names the choice in force, whoever changed it (the row, a script, another screen).
class RowCaption : public engine::Component {
  public:
    explicit RowCaption(std::function<std::string()> caption) : caption_(std::move(caption)) {}
    void Start() override { Update(); }
    void Update() override {
        for (const auto& child : object().children()) {
            if (child->name() != "Label") {
                continue;
            }
            if (auto* text = child->Find<engine::Text>(); text != nullptr) {
                // Updates run repeatedly, so the text is assigned only when the wording differs.
                if (std::string now = caption_(); text->text != now) {
                    text->text = std::move(now);
                }
            }
        }
    }
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<RowCaption>(*this);
    }

  private:
    std::function<std::string()> caption_;
};

void AddRow(engine::SceneObject& card, const std::string& name, float y,
            std::function<std::string()> caption, std::function<void()> step) {
    engine::SceneObject& row = card.CreateChild(name);
    scene_parts::Place(row, {0, y}, kRowSize);
    scene_parts::AddButton(row, caption(), false, kRowFont, std::move(step));
    // The caption has to be called for the button's first text before it is moved from here, since
    // a moved-from std::function may be empty.
    row.Add<RowCaption>(std::move(caption));
}

}  // namespace

void AddLookRows(engine::SceneObject& card, float top, float step) {
    // Rows go downwards: top 100 and step 150 would give 100, -50 and -200. A step below the
    // 124-unit row height makes them overlap.
    AddRow(card, "LookButton", top, LookCaption, NextLook);
    AddRow(card, "ReducedMotionButton", top - step, MotionCaption,
           [] { Look::SetReducedMotion(!Look::ReducedMotionSetting()); });
    AddRow(card, "TextSizeButton", top - 2 * step, TextSizeCaption, NextTextSize);
}

}  // namespace wordloop
