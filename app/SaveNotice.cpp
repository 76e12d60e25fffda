/*
 * Keeps a strip along the bottom edge in view for as long as the preferences report a problem with
 * saving. AddSaveNotice builds the strip hidden and gives the SaveNotice component pointers to it
 * and to its reason line. Update then compares the reported problem with the last one seen, and
 * passes a new one through SaveNoticeReason to fit the line.
 */
#include "app/SaveNotice.h"

#include <cctype>

#include "app/SceneParts.h"
#include "app/Theme.h"
#include "platform/engine/Engine.h"

namespace wordloop {
namespace {

using engine::SceneObject;
using engine::Vec2;
using scene_parts::AddImage;
using scene_parts::AddLabel;
using scene_parts::Place;

// Above every panel: the notice takes no input, so it hides nothing a press could reach.
constexpr int kNoticeOrder = 40;
// Along the bottom edge, below the board's frame in the game and clear of the menu's buttons.
constexpr Vec2 kStripSize{1040, 112};
constexpr float kStripBottom = 10.0f;
constexpr float kBadge = 76.0f;
// Measured from the strip's centre: -520 + 24 + 76 + 24 = -396. The width below then comes to 520
// - 28 + 396 = 888.
constexpr float kTextLeft = -kStripSize.x / 2 + 24 + kBadge + 24;  // right of the badge
constexpr float kTextWidth = kStripSize.x / 2 - 28 - kTextLeft;

engine::Text& AddLine(SceneObject& strip, const std::string& name, const std::string& text,
                      float fontSize, float y) {
    // Labels are placed by their centre, so half the width is added to the left edge to make both
    // lines start at kTextLeft.
    engine::Text& line = AddLabel(strip, name, text, fontSize, theme::SaveNoticeText(),
                                  {kTextLeft + kTextWidth / 2, y}, {kTextWidth, fontSize * 1.3f});
    line.alignment = engine::TextAlign::Left;
    line.fitMargin = 4.0f;  // a long reason is drawn smaller rather than leave the strip
    return line;
}

}  // namespace

void SaveNotice::Update() {
    const std::string& problem = engine::Engine::Get().prefs().Problem();
    if (problem != shownProblem_) {
        shownProblem_ = problem;
        if (reason != nullptr) {
            reason->text = SaveNoticeReason(problem);
        }
    }
    // True when the strip is shown without a problem or hidden with one, so SetShown is called
    // only when the state has to flip.
    if (strip != nullptr && strip->shownSelf() == problem.empty()) {
        strip->SetShown(!problem.empty());
    }
}

void AddSaveNotice(engine::Scene& scene) {
    SceneObject& holder = scene.CreateObject("_SaveNotice");
    holder.sortOrder = kNoticeOrder;
    holder.transform().Stretch();
    // The component sits on the holder and not on the strip, so hiding the strip does not hide the
    // object that must show it again.
    auto& notice = holder.Add<SaveNotice>();

    SceneObject& strip = holder.CreateChild("SaveNotice");
    strip.transform().PinTo({0.5f, 0});
    // Anchor and origin are both the bottom centre, so the y given to Place is the gap under the
    // strip.
    strip.transform().origin = {0.5f, 0};
    Place(strip, {0, kStripBottom}, kStripSize);
    AddImage(strip, theme::SaveNoticeStrip(), false);

    SceneObject& badge = strip.CreateChild("SaveNoticeBadge");
    Place(badge, {-kStripSize.x / 2 + 24 + kBadge / 2, 0}, {kBadge, kBadge});
    AddImage(badge, theme::SaveNoticeBadge(), false);
    AddLabel(badge, "Mark", "!", 58, theme::PanelText(), {0, 0}, {kBadge, kBadge});

    AddLine(strip, "SaveNoticeTitle", "Progress is not being saved", 40, 22);
    notice.reason = &AddLine(strip, "SaveNoticeReason", "", 32, -26);
    notice.strip = &strip;
    strip.SetShown(false);
}

std::optional<std::string> ShownSaveNotice() {
    const SceneObject* reason = SceneObject::FindShown("SaveNoticeReason");
    if (reason == nullptr) {
        return std::nullopt;
    }
    return reason->Require<engine::Text>().text;
}

// The limit counts bytes, not characters, and must be at least 3, the room kept for the dots.
std::string SaveNoticeReason(const std::string& problem, std::size_t maxChars) {
    std::string text = problem;
    if (text.size() > maxChars) {
        // Cuts at a word's end unless that loses over half the limit. With a limit of 20, "Disk is
        // full, cannot write" has its last space within reach at 13, and becomes "Disk is full..."
        // once the comma is dropped. A space before 10 would be ignored and the cut made at 17.
        std::size_t cut = text.rfind(' ', maxChars - 3);
        if (cut == std::string::npos || cut < maxChars / 2) {
            cut = maxChars - 3;
        }
        // Never inside a UTF-8 sequence: back up to the start of a character.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        text = text.substr(0, cut);
        while (!text.empty() && (text.back() == ' ' || text.back() == ',' || text.back() == ';' ||
                                 text.back() == '(')) {
            text.pop_back();
        }
        text += "...";
    }
    // Only an ASCII letter is raised; an empty text or one opening with a multi-byte character
    // stays as it is.
    if (!text.empty() && text.front() >= 'a' && text.front() <= 'z') {
        text.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
    }
    return text;
}

}  // namespace wordloop
