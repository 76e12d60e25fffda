/*
 * Fills the menu's level caption and its daily and statistics panels from stored records. Opening
 * a panel takes a fresh snapshot through Read and writes the texts and bars before the panel
 * shows. The caption goes its own way: Start tries to write it, and Update tries again until it
 * succeeds. Texts, bars and marks that are null are skipped.
 */
#include "shell/DailyMenu.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "services/PlayTotals.h"
#include "services/Pref.h"

namespace wordloop {
namespace {

// Gives text such as "12 moves (par 10)" or, without a par, "1 move".
std::string ResultLine(const std::optional<DailyResult>& result) {
    if (!result) {
        return "not played";
    }
    std::string line = std::to_string(result->moves) + (result->moves == 1 ? " move" : " moves");
    if (result->par) {
        line += " (par " + std::to_string(*result->par) + ")";
    }
    return line;
}

// "Streak 3 · best 5", after `lead`.
std::string StreakLine(const std::string& lead, int32_t streak, int32_t best) {
    return lead + std::to_string(streak) + " \u00B7 best " + std::to_string(best);
}

}  // namespace

DailyMenu::Figures DailyMenu::Read(int32_t level) {
    engine::PrefsStore& store = engine::Engine::Get().prefs();
    const DailyRecords records(store);
    const rules::CalendarDate today = DailyPlay::Today();
    Figures figures;
    // The level is the one still to be played, so level 4 means 3 completed; max keeps a level
    // below 1 from giving a negative count.
    figures.levelsCompleted = std::max(0, level - 1);
    figures.streak = records.Streak(today);
    figures.bestStreak = records.BestStreak();
    figures.totals = PlayTotals::Read(store);
    for (std::size_t i = 0; i < kDays; ++i) {
        // Days run from the oldest to today. Were kDays 7, i = 0 would ask for today plus -6 and i
        // = 6 for today itself.
        figures.days.at(i) = records.Get(today.Plus(static_cast<int64_t>(i) + 1 - kDays));
    }
    return figures;
}

// Scales linearly, so the largest value gets kBarMaxHeight and half of it gets half the height.
// The guard also keeps a zero `largest` out of the division.
float DailyMenu::BarHeight(int64_t value, int64_t largest) {
    if (largest <= 0 || value <= 0) {
        return 0.0f;
    }
    return kBarMaxHeight * static_cast<float>(value) / static_cast<float>(largest);
}

void DailyMenu::Start() {
    ShowPlayLevel();
}

void DailyMenu::Update() {
    if (!playLevelShown_) {
        ShowPlayLevel();
    }
}

double DailyMenu::SecondsToNextChange() const {
    constexpr double kLookAgainSeconds = 0.25;
    // While the caption is still owed, a change is announced every quarter second so that Update's
    // retry gets its turn; once it is written, or with no text to write to, there is nothing to
    // wait for.
    return playLevelShown_ || playLevelText == nullptr ? kNever : kLookAgainSeconds;
}

void DailyMenu::ShowPlayLevel() {
    const engine::PrefsStatus status = engine::Engine::Get().prefs().Status();
    // A memory store that reports a problem holds the caption back. playLevelShown_ then stays
    // false, which is what keeps Update trying; a memory store without a problem is read as usual.
    if (playLevelText == nullptr ||
        (status.mode == engine::PrefsStatus::Mode::Memory && !status.problem.empty())) {
        return;
    }
    playLevelText->text = "Level " + std::to_string(Pref::GetLevel());
    playLevelShown_ = true;
}

void DailyMenu::OnDailyClick() {
    FillDaily();
    dailyPanel->Show();
}

void DailyMenu::OnCloseDailyClick() {
    dailyPanel->Hide();
}

void DailyMenu::OnPlayDayClick(int32_t daysBack) {
    // The day is chosen before the load is asked for, so it is in place when the game scene
    // starts; daysBack counts backwards, with 0 for today.
    DailyPlay::Choose(DailyPlay::Today().Plus(-daysBack));
    engine::Engine::Get().LoadScene("Game");
}

void DailyMenu::OnStatsClick() {
    FillStats();
    statsPanel->Show();
}

void DailyMenu::OnCloseStatsClick() {
    statsPanel->Hide();
}

void DailyMenu::FillDaily() {
    const Figures figures = Read(Pref::GetLevel());
    const rules::CalendarDate today = DailyPlay::Today();
    for (std::size_t back = 0; back < kDays; ++back) {
        if (engine::Text* text = dayTexts.at(back)) {
            const std::string day =
                back == 0 ? "Today" : today.Plus(-static_cast<int64_t>(back)).ToText();
            // The texts start at today while the figures end with it, so the index is mirrored:
            // were kDays 7, back = 2 would read entry 4.
            text->text = day + " \u00B7 " + ResultLine(figures.days.at(kDays - 1 - back));
        }
    }
    if (dailyStreakText != nullptr) {
        dailyStreakText->text = StreakLine("Streak ", figures.streak, figures.bestStreak);
    }
}

void DailyMenu::FillStats() {
    const Figures figures = Read(Pref::GetLevel());
    if (statsLevelsText != nullptr) {
        statsLevelsText->text = "Levels completed: " + std::to_string(figures.levelsCompleted);
    }
    if (statsStreakText != nullptr) {
        statsStreakText->text = StreakLine("Daily streak ", figures.streak, figures.bestStreak);
    }
    if (statsTotalsText != nullptr) {
        statsTotalsText->text = "Moves " + std::to_string(figures.totals.moves) + " \u00B7 hints " +
                                std::to_string(figures.totals.hints);
    }
    // Moves and pars share one maximum, so bars and par marks can be compared and neither passes
    // kBarMaxHeight. With moves of 12 and 24 and a par of 16, the bars stand at half and full
    // height and the mark at two thirds.
    int64_t largest = 0;
    for (const std::optional<DailyResult>& day : figures.days) {
        if (day) {
            largest = std::max<int64_t>({largest, day->moves, day->par.value_or(0)});
        }
    }
    for (std::size_t i = 0; i < kDays; ++i) {
        const std::optional<DailyResult>& day = figures.days.at(i);
        if (engine::SceneObject* bar = bars.at(i)) {
            bar->SetShown(day.has_value());
            if (day) {
                // The floor of 4 keeps the bar of a played day visible however small its share.
                bar->transform().extraSize.y = std::max(4.0f, BarHeight(day->moves, largest));
                if (auto* image = bar->Find<engine::Image>()) {
                    // A day without a par cannot be over it, so it takes the at-par colour.
                    image->color = day->AtPar() || !day->par ? atParColor : overParColor;
                }
            }
        }
        if (engine::SceneObject* mark = parMarks.at(i)) {
            mark->SetShown(day && day->par);
            if (day && day->par) {
                // Only the height changes; the mark keeps its horizontal place.
                engine::Vec2 offset = mark->transform().offset();
                offset.y = BarHeight(*day->par, largest);
                mark->transform().SetOffset(offset);
            }
        }
    }
}

}  // namespace wordloop
