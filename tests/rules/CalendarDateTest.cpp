/*
 * Checks that CalendarDate turns text, day numbers and weekdays into one another consistently. A
 * fixed table anchors the numbering to known days, neighbour steps and a long sweep then test the
 * arithmetic between them, and the last test covers refusals.
 */
#include "rules/CalendarDate.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace wordloop::rules {
namespace {

TEST(CalendarDateTest, ReadsAndWritesTheDaysThatExist) {
    struct Case {
        const char* text;
        int64_t dayNumber;
        int32_t weekday;  // 0 Monday
    };
    // Day 0 is 1970-01-01, a Thursday, hence weekday 3; the day before it is -1 and weekday 2, so
    // earlier dates exercise negative numbers. The last two rows are the ends of the supported
    // range.
    const Case cases[] = {
        {"1970-01-01", 0, 3},       {"1969-12-31", -1, 2},    {"2000-02-29", 11016, 1},
        {"2026-12-26", 20813, 5},   {"2027-01-01", 20819, 4}, {"0001-01-01", -719162, 0},
        {"9999-12-31", 2932896, 4},
    };
    for (const Case& c : cases) {
        const auto date = CalendarDate::Parse(c.text);
        ASSERT_TRUE(date) << c.text;
        EXPECT_EQ(date->ToText(), c.text);
        EXPECT_EQ(date->DayNumber(), c.dayNumber) << c.text;
        EXPECT_EQ(date->Weekday(), c.weekday) << c.text;
        EXPECT_EQ(CalendarDate::FromDayNumber(c.dayNumber), *date) << c.text;
    }
}

TEST(CalendarDateTest, NeighboursCrossMonthsYearsAndLeapDays) {
    const CalendarDate leap(2028, 2, 28);
    EXPECT_EQ(leap.Plus(1).ToText(), "2028-02-29");
    EXPECT_EQ(leap.Plus(2).ToText(), "2028-03-01");
    EXPECT_EQ(CalendarDate(2026, 12, 31).Plus(1).ToText(), "2027-01-01");
    EXPECT_EQ(CalendarDate(2027, 1, 1).Plus(-1).ToText(), "2026-12-31");
    // The year must outweigh month and day: 12-31 is less than 01-01 here only because 2026
    // precedes 2027.
    EXPECT_LT(CalendarDate(2026, 12, 31), CalendarDate(2027, 1, 1));
    // Every day of a long stretch round-trips through its number.
    for (int64_t n = -800; n < 40000; ++n) {
        const CalendarDate d = CalendarDate::FromDayNumber(n);
        ASSERT_EQ(d.DayNumber(), n);
        ASSERT_EQ(CalendarDate::Parse(d.ToText()), d);
    }
}

TEST(CalendarDateTest, RefusesWhatIsNotADayWithAReason) {
    const char* bad[] = {"",           "2026-1-05",  "2026/12/26", "2026-12-26 ", "20261226",
                         "2026-13-01", "2026-00-10", "2026-02-29", "2100-02-29",  "0000-01-01",
                         "2026-04-31", "2026-12-+1", "abcd-ef-gh", "2026-12-32"};
    for (const char* text : bad) {
        // Declared inside the loop so that a reason left by an earlier text cannot satisfy the
        // check.
        std::string why;
        EXPECT_FALSE(CalendarDate::Parse(text, &why)) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
    EXPECT_THROW(CalendarDate(2026, 2, 30), std::invalid_argument);
    // One day beyond each end: the table above accepts -719162 and 2932896.
    EXPECT_THROW(CalendarDate::FromDayNumber(-719163), std::out_of_range);
    EXPECT_THROW(CalendarDate::FromDayNumber(2932897), std::out_of_range);
}

}  // namespace
}  // namespace wordloop::rules
