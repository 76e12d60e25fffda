/*
 * Checks, reads, writes and counts calendar dates in the years 1 to 9999. Problem holds the rules
 * for a valid date; the constructor throws on what it reports, while Parse returns nullopt with
 * the reason. DayNumber and FromDayNumber are each other's inverse, with 1970-01-01 as day 0, and
 * Weekday follows from the day number.
 */
#include "rules/CalendarDate.h"

#include <array>
#include <cstdio>
#include <stdexcept>

namespace wordloop::rules {
namespace {

constexpr int32_t kFirstYear = 1;
constexpr int32_t kLastYear = 9999;

bool IsLeap(int32_t year) {
    // 1900 is not a leap year, 2000 is.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int32_t DaysInMonth(int32_t year, int32_t month) {
    constexpr std::array<int32_t, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays.at(static_cast<std::size_t>(month - 1));
}

const char* Problem(int32_t year, int32_t month, int32_t day) {
    if (year < kFirstYear || year > kLastYear) {
        return "the year is not 0001 to 9999";
    }
    if (month < 1 || month > 12) {
        return "the month is not 01 to 12";
    }
    // DaysInMonth indexes its table by month, so the month has to be checked first.
    if (day < 1 || day > DaysInMonth(year, month)) {
        return "the month has no such day";
    }
    return nullptr;
}

// The days between the civil calendar's March-based eras and 1970-01-01, counted the usual
// way: years start in March, so the leap day ends a year.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // 1970-01-01 counts as year 1969: era 4, yoe 369, doy 306, doe 135080, and 584388 + 135080 -
    // 719468 = 0.
    y -= m <= 2 ? 1 : 0;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

}  // namespace

CalendarDate::CalendarDate(int32_t year, int32_t month, int32_t day)
    : year_(year), month_(month), day_(day) {
    if (const char* problem = Problem(year, month, day)) {
        throw std::invalid_argument(problem);
    }
}

std::optional<CalendarDate> CalendarDate::Parse(std::string_view text, std::string* error) {
    const auto fail = [error](const std::string& why) -> std::optional<CalendarDate> {
        if (error != nullptr) {
            *error = why;
        }
        return std::nullopt;
    };
    // The length is tested first, so the fixed positions read here and below exist.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return fail("a date is written YYYY-MM-DD");
    }
    const auto number = [&text](std::size_t from, std::size_t count) -> std::optional<int32_t> {
        int32_t value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            // Digits only, so signs and spaces fail; at most four digits cannot overflow.
            if (text[i] < '0' || text[i] > '9') {
                return std::nullopt;
            }
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const auto year = number(0, 4);
    const auto month = number(5, 2);
    const auto day = number(8, 2);
    if (!year || !month || !day) {
        return fail("a date is written YYYY-MM-DD, in digits");
    }
    // Checked here so that the constructor below does not throw.
    if (const char* problem = Problem(*year, *month, *day)) {
        return fail(problem);
    }
    return CalendarDate(*year, *month, *day);
}

CalendarDate CalendarDate::FromDayNumber(int64_t days) {
    // Also keeps the year within int32_t for the casts at the end.
    if (days < DaysFromCivil(kFirstYear, 1, 1) || days > DaysFromCivil(kLastYear, 12, 31)) {
        throw std::out_of_range("day number outside the years 0001 to 9999");
    }
    const int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // The corrections take out leap days: the era's last day, 146096, gives 145999 / 365 = 399,
    // where a plain division would give 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March, so 10 and 11 are January and February, which belong to the next
    // calendar year.
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    return CalendarDate(static_cast<int32_t>(y), static_cast<int32_t>(m), static_cast<int32_t>(d));
}

int64_t CalendarDate::DayNumber() const {
    return DaysFromCivil(year_, month_, day_);
}

int32_t CalendarDate::Weekday() const {
    // 1970-01-01 was a Thursday (3 counted from Monday).
    const int64_t n = (DayNumber() + 3) % 7;
    // The remainder keeps the dividend's sign: day -4 gives -1, which becomes 6, a Sunday.
    return static_cast<int32_t>(n < 0 ? n + 7 : n);
}

std::string CalendarDate::ToText() const {
    std::array<char, 16> text{};
    // Zero padding gives the ten characters Parse expects: year 7 is written 0007.
    std::snprintf(text.data(), text.size(), "%04d-%02d-%02d", year_, month_, day_);
    return text.data();
}

}  // namespace wordloop::rules
