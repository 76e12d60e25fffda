#pragma once
// The daily results a player has, kept as records of the "daily" table beside the preferences:
// one per day, keyed by its date, holding the first completion of that day's board. Streaks are
// worked out from the records rather than stored, so no clock change can leave them wrong. A
// record that does not read is logged once and ignored; the others stand.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "rules/CalendarDate.h"

namespace engine {
class PrefsStore;
}

namespace wordloop {

struct DailyResult {
    int32_t moves = 0;
    int32_t hints = 0;
    std::optional<int32_t> par;    // none when the solver found none within its budget
    std::optional<int32_t> stars;  // 1 to 3, with par

    bool AtPar() const { return par.has_value() && moves <= *par; }

    // "WLD1 <moves> <hints> <par> <stars>", par and stars "-" when unknown.
    std::string ToText() const;
    // Throws std::invalid_argument, naming what is wrong, for anything ToText cannot write.
    static DailyResult FromText(std::string_view text);

    bool operator==(const DailyResult&) const = default;
};

class DailyRecords {
  public:
    static constexpr const char* kTable = "daily";

    // Reads every record of the table now.
    explicit DailyRecords(engine::PrefsStore& store);

    std::optional<DailyResult> Get(const rules::CalendarDate& date) const;
    // Stores `result` as `date`'s, unless that day already has one: a replay, or the same day
    // come round again by a clock set back, never counts twice. True when it was stored.
    bool RecordFirst(const rules::CalendarDate& date, const DailyResult& result);

    // Consecutive days completed, ending today, or yesterday while today is still to play.
    // Days after `today` (a clock that was ahead) do not count.
    int32_t Streak(const rules::CalendarDate& today) const;
    // The longest run of consecutive days ever completed.
    int32_t BestStreak() const;

    const std::map<rules::CalendarDate, DailyResult>& all() const { return results_; }

  private:
    engine::PrefsStore& store_;
    std::map<rules::CalendarDate, DailyResult> results_;
};

}  // namespace wordloop
