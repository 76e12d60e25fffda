#pragma once
// The menu's daily screen and stats panel: the days whose boards can be played, the streak,
// the figures of the stats and its bar chart of daily results against par. The scene builds
// the content and hands it over; this fills it in each time a panel opens.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Ui.h"
#include "services/DailyPlay.h"
#include "services/PlayTotals.h"

namespace wordloop {

class DailyMenu : public engine::Component {
  public:
    static constexpr std::size_t kDays = static_cast<std::size_t>(DailyPlay::kDaysOffered);
    // The tallest bar of the chart, in canvas units.
    static constexpr float kBarMaxHeight = 300.0f;

    // What the stats panel shows.
    struct Figures {
        int32_t levelsCompleted = 0;
        int32_t streak = 0;
        int32_t bestStreak = 0;
        PlayTotals totals;  // moves and hints in all
        // Today last, six days before it first; none for a day not completed.
        std::array<std::optional<DailyResult>, kDays> days{};
    };
    // For the player at `level` (what Play continues).
    static Figures Read(int32_t level);
    // One bar's height for `moves` and its par mark's for `par`, scaled so the largest of the
    // chart's figures reaches kBarMaxHeight.
    static float BarHeight(int64_t value, int64_t largest);

    // --- Set in the scene ---
    engine::Panel* dailyPanel = nullptr;
    engine::Panel* statsPanel = nullptr;
    engine::Text* playLevelText = nullptr;  // on the Play button: "Level N"
    // The daily screen: one line per day offered (today first) and the streak.
    std::array<engine::Text*, kDays> dayTexts{};
    engine::Text* dailyStreakText = nullptr;
    // The stats panel's lines and chart: a bar and a par mark per day, today last.
    engine::Text* statsLevelsText = nullptr;
    engine::Text* statsStreakText = nullptr;
    engine::Text* statsTotalsText = nullptr;
    std::array<engine::SceneObject*, kDays> bars{};
    std::array<engine::SceneObject*, kDays> parMarks{};
    engine::Color atParColor;
    engine::Color overParColor;

    void Start() override;
    // Play's "Level N" waits while the store is still waiting for its file: reading the level
    // then would pin the default over the stored one.
    void Update() override;
    double SecondsToNextChange() const override;

    void OnDailyClick();
    void OnCloseDailyClick();
    // Plays the board of the day `daysBack` days before today.
    void OnPlayDayClick(int32_t daysBack);
    void OnStatsClick();
    void OnCloseStatsClick();

  private:
    void ShowPlayLevel();
    void FillDaily();
    void FillStats();

    bool playLevelShown_ = false;
};

}  // namespace wordloop
