#pragma once
// Which day it is for the daily board, and which board the game scene plays next: the level in
// progress, or a day's daily board chosen on the menu. Process-wide, like the game state, so
// the menu can choose and the game scene can read across the scene change.
#include <cstdint>
#include <optional>
#include <string>

#include "rules/CalendarDate.h"
#include "services/DailyRecords.h"

namespace wordloop {

class DailyPlay {
  public:
    DailyPlay() = delete;

    // How many days back the daily screen offers, today included.
    static constexpr int32_t kDaysOffered = 7;

    // The player's local date, or the date set for testing and replaying.
    static rules::CalendarDate Today();
    static void SetToday(std::optional<rules::CalendarDate> date);

    // The day whose board the game scene plays; none: the levels.
    static const std::optional<rules::CalendarDate>& Chosen();
    static void Choose(std::optional<rules::CalendarDate> date);

    // What Share hands on: no words, no letters, e.g.
    // "Wordloop daily 2026-12-26 · 14 moves (par 11) ★★ · no hints".
    static std::string ShareText(const rules::CalendarDate& date, const DailyResult& result);
};

}  // namespace wordloop
