/*
 * Builds the menu's daily screen, its stats panel and the buttons for both, and wires them to one
 * DailyMenu component. BuildDailyMenu creates that component first and hands it down; the panel
 * builders store pointers to their texts, bars and par marks in it and give the buttons callbacks
 * that hold it by reference. The component therefore has to live as long as the buttons can be
 * pressed, and the objects it points at as long as it uses them. Texts that depend on progress
 * start empty and the bars start with no height.
 */
#include "app/DailyMenuParts.h"

#include <array>
#include <stdexcept>
#include <string>

#include "app/SceneParts.h"
#include "app/Theme.h"
#include "platform/engine/Animator.h"
#include "shell/DailyMenu.h"

namespace wordloop {
namespace {

using engine::SceneObject;
using engine::Vec2;
using namespace scene_parts;

constexpr float kCardWidth = 920.0f;
constexpr float kRowStep = 132.0f;
constexpr float kChartBaseline = -360.0f;
constexpr float kColumnStep = 122.0f;
constexpr std::array<const char*, 7> kWeekdays = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};

// AddButton's caption: the child "Label".
SceneObject& ButtonLabelObject(const SceneObject& button) {
    // Looks at direct children only. A button without a caption child stops the build with an
    // exception, so no caller is left holding a missing label.
    for (const auto& child : button.children()) {
        if (child->name() == "Label") {
            return *child;
        }
    }
    throw std::logic_error("button '" + button.name() + "' has no label");
}

engine::Text& ButtonLabel(const SceneObject& button) {
    return ButtonLabelObject(button).Require<engine::Text>();
}

void AddCloseButton(SceneObject& card, const std::string& name, float y,
                    std::function<void()> onClick) {
    SceneObject& close = card.CreateChild(name);
    Place(close, {0, y}, {480, 130});
    AddButton(close, "CLOSE", true, 56, std::move(onClick));
}

engine::Panel& BuildDailyPanel(engine::Scene& scene, DailyMenu& daily) {
    SceneObject& panel = scene.CreateObject("DailyPanel");
    panel.sortOrder = 10;
    const scene_parts::PanelParts parts = AddPanel(panel, "Daily", {kCardWidth, 1420});
    AddLabel(parts.card, "DailyTitle", "DAILY", 72, theme::PanelText(), {0, 630}, {800, 110});
    daily.dailyStreakText =
        &AddLabel(parts.card, "DailyStreak", "", 44, theme::CaptionText(), {0, 540}, {800, 70});
    for (std::size_t back = 0; back < DailyMenu::kDays; ++back) {
        SceneObject& row = parts.card.CreateChild("DailyDay" + std::to_string(back));
        // Rows run down from y 430 in steps of 132: 430, 298, 166 and so on. A row is 120 high,
        // which leaves a gap of 12.
        Place(row, {0, 430 - kRowStep * static_cast<float>(back)}, {800, 120});
        const auto days = static_cast<int32_t>(back);
        // The callback copies days, so each row keeps its own number, but shares daily by
        // reference. Row 0, which passes 0, is the only one with the primary look.
        AddButton(row, "", back == 0, 42, [&daily, days] { daily.OnPlayDayClick(days); });
        daily.dayTexts.at(back) = &ButtonLabel(row);
    }
    AddCloseButton(parts.card, "DailyCloseButton", -590, [&daily] { daily.OnCloseDailyClick(); });
    return parts.panel;
}

// The chart: one column per day, today on the right; a bar of the moves, a mark at par.
void BuildChart(SceneObject& card, DailyMenu& daily) {
    // Read once, so all the columns are dated from the same day even if midnight passes during the
    // build.
    const rules::CalendarDate today = DailyPlay::Today();
    // Centres the row of columns on x 0: seven days would run from -366 to 366 in steps of 122.
    const float first = -kColumnStep * static_cast<float>(DailyMenu::kDays - 1) / 2.0f;
    for (std::size_t i = 0; i < DailyMenu::kDays; ++i) {
        const std::string n = std::to_string(i + 1);
        SceneObject& column = card.CreateChild("StatsDay" + n);
        Place(column, {first + kColumnStep * static_cast<float>(i), kChartBaseline},
              {100, DailyMenu::kBarMaxHeight});
        // With its origin at the bottom middle, the column stands on kChartBaseline instead of
        // being centred on it.
        column.transform().origin = {0.5f, 0};
        // Pins a part to the column's bottom middle; origin picks which point of the part sits
        // there. The bar uses its bottom edge, so added height goes upwards only. The mark uses
        // its centre, so its offset is the height its middle shows.
        const auto pinBottom = [](SceneObject& o, Vec2 origin) {
            o.transform().PinTo({0.5f, 0});
            o.transform().origin = origin;
        };
        SceneObject& bar = column.CreateChild("StatsBar" + n);
        pinBottom(bar, {0.5f, 0});
        Place(bar, {0, 0}, {72, 0});
        AddImage(bar, nullptr, false);
        SceneObject& mark = column.CreateChild("StatsPar" + n);
        pinBottom(mark, {0.5f, 0.5f});
        Place(mark, {0, 0}, {100, 10});
        AddImage(mark, nullptr, false).color = engine::Color::From(theme::TitleText());
        daily.bars.at(i) = &bar;
        daily.parMarks.at(i) = &mark;
        // The last column gets an offset of 0, today, and the one before it -1. The casts matter:
        // i is unsigned, and a negative offset would wrap.
        const rules::CalendarDate day =
            today.Plus(static_cast<int64_t>(i) + 1 - static_cast<int64_t>(DailyMenu::kDays));
        // The names start at Monday, so Weekday() has to count Monday as 0; at() throws if it goes
        // past Sunday.
        AddLabel(card, "StatsDayName" + n, kWeekdays.at(static_cast<std::size_t>(day.Weekday())),
                 36, theme::CaptionText(),
                 {first + kColumnStep * static_cast<float>(i), kChartBaseline - 40}, {110, 56});
    }
    daily.atParColor = engine::Color::From(engine::Rgba8{0, 170, 60, 255});
    daily.overParColor = engine::Color::From(engine::Rgba8{225, 140, 30, 255});
}

engine::Panel& BuildStatsPanel(engine::Scene& scene, DailyMenu& daily) {
    SceneObject& panel = scene.CreateObject("StatsPanel");
    panel.sortOrder = 10;
    const scene_parts::PanelParts parts = AddPanel(panel, "Stats", {kCardWidth, 1240});
    SceneObject& card = parts.card;
    AddLabel(card, "StatsTitle", "STATS", 72, theme::PanelText(), {0, 530}, {800, 110});
    daily.statsLevelsText =
        &AddLabel(card, "StatsLevels", "", 46, theme::PanelText(), {0, 420}, {840, 70});
    daily.statsStreakText =
        &AddLabel(card, "StatsStreak", "", 46, theme::PanelText(), {0, 340}, {840, 70});
    daily.statsTotalsText =
        &AddLabel(card, "StatsTotals", "", 46, theme::PanelText(), {0, 260}, {840, 70});
    AddLabel(card, "StatsChartCaption", "Daily moves against par", 38, theme::CaptionText(),
             {0, 150}, {840, 60});
    BuildChart(card, daily);
    AddCloseButton(card, "StatsCloseButton", -520, [&daily] { daily.OnCloseStatsClick(); });
    return parts.panel;
}

}  // namespace

// playButton must already have its "Label" child, or the lookup of its caption throws.
void BuildDailyMenu(engine::Scene& scene, SceneObject& playButton) {
    auto& daily = scene.CreateObject("_DailyMenu").Add<DailyMenu>();

    // Play keeps its caption, raised to make room for the level it continues.
    Place(ButtonLabelObject(playButton), {0, 24}, {600, 100});
    // Named differently from the caption, so a search for "Label" on the Play button still finds
    // the caption.
    daily.playLevelText =
        &AddLabel(playButton, "PlayLevel", "", 36, theme::ButtonText(), {0, -46}, {600, 50});

    SceneObject& dailyButton = scene.CreateObject("DailyButton");
    Place(dailyButton, {-155, 250}, {290, 130});
    AddButton(dailyButton, "DAILY", false, 52, [&daily] { daily.OnDailyClick(); });
    SceneObject& statsButton = scene.CreateObject("StatsButton");
    Place(statsButton, {155, 250}, {290, 130});
    AddButton(statsButton, "STATS", false, 52, [&daily] { daily.OnStatsClick(); });

    daily.dailyPanel = &BuildDailyPanel(scene, daily);
    daily.statsPanel = &BuildStatsPanel(scene, daily);
}

}  // namespace wordloop
