#pragma once
// A day of the calendar, as the daily board and its results are keyed: a proleptic Gregorian
// date written YYYY-MM-DD, counted in days so that neighbours and runs of days are plain
// arithmetic. Years 1 to 9999 only, so the text form is always ten characters.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wordloop::rules {

class CalendarDate {
  public:
    // Throws std::invalid_argument, naming the field, for a day that does not exist.
    CalendarDate(int32_t year, int32_t month, int32_t day);

    // Exactly "YYYY-MM-DD" of a day that exists, or nullopt (and `error`, when given, says why).
    static std::optional<CalendarDate> Parse(std::string_view text, std::string* error = nullptr);
    // The day `days` after 1970-01-01 (negative: before it). Throws std::out_of_range outside
    // the years 1 to 9999.
    static CalendarDate FromDayNumber(int64_t days);

    int32_t year() const { return year_; }
    int32_t month() const { return month_; }
    int32_t day() const { return day_; }
    // Days since 1970-01-01.
    int64_t DayNumber() const;
    // 0 Monday … 6 Sunday.
    int32_t Weekday() const;
    CalendarDate Plus(int64_t days) const { return FromDayNumber(DayNumber() + days); }

    std::string ToText() const;

    auto operator<=>(const CalendarDate&) const = default;

  private:
    int32_t year_;
    int32_t month_;
    int32_t day_;
};

}  // namespace wordloop::rules
