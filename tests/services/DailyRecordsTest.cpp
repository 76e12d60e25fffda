/*
 * Exercises daily results kept in a preferences store: recording them, turning them into text and
 * back, counting streaks, adding up totals and wording the line a player shares. The record cases
 * write through Complete and read through Read, and each of these builds a new DailyRecords over
 * the fixture's one in-memory store, so a result has to reach the store to be seen by the next
 * step. Damaged records are planted by writing text straight into the same table. The DailyPlay
 * cases at the end use no store.
 */
#include "services/DailyRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "services/DailyPlay.h"
#include "services/PlayTotals.h"

namespace wordloop {
namespace {

using rules::CalendarDate;

const CalendarDate kToday(2026, 12, 26);
// The order is moves, hints, par, stars, as the share text case shows: 14 moves, no hints, par 11,
// two stars.
const DailyResult kResult{14, 0, 11, 2};

class DailyRecordsTest : public ::testing::Test {
  protected:
    // The echo switch is static and outlives the case, so TearDown has to turn it back on for
    // whatever test runs next.
    void SetUp() override { engine::Log::SetEchoToStderr(false); }
    void TearDown() override { engine::Log::SetEchoToStderr(true); }

    // As a completion records it: today's board only, and only the first time.
    bool Complete(const CalendarDate& day, DailyResult result = kResult) {
        // False means the day already had a readable record, which is left as it was.
        return DailyRecords(store).RecordFirst(day, result);
    }
    DailyRecords Read() { return DailyRecords(store); }

    engine::MemoryPrefsStore store;
};

TEST_F(DailyRecordsTest, StreakRules) {
    Complete(kToday);
    EXPECT_EQ(Read().Streak(kToday), 1);
    Complete(kToday.Plus(1));
    EXPECT_EQ(Read().Streak(kToday.Plus(1)), 2) << "today, then tomorrow";
    // The day asked about has no record yet, so counting starts from the day before it: day +1 and
    // day 0 give 2. For day +3 the day before is empty as well, which gives 0.
    EXPECT_EQ(Read().Streak(kToday.Plus(2)), 2) << "still running while the day is to play";
    EXPECT_EQ(Read().Streak(kToday.Plus(3)), 0) << "a whole day missed";
    Complete(kToday.Plus(3));
    // Day +2 is missing, so the run ending on day +3 has length 1, while the best streak keeps the
    // 2 from the earlier run.
    EXPECT_EQ(Read().Streak(kToday.Plus(3)), 1) << "after a missed day";
    EXPECT_EQ(Read().BestStreak(), 2);
}

TEST_F(DailyRecordsTest, AReplayAndAClockSetBackRecordNothingTwice) {
    EXPECT_TRUE(Complete(kToday));
    // The replay carries a different result on purpose: had it overwritten the first one, the Get
    // below would return 9 moves.
    EXPECT_FALSE(Complete(kToday, DailyResult{9, 1, 11, 3})) << "a replay";
    EXPECT_EQ(Read().Get(kToday), kResult) << "the first completion stands";

    // The clock goes back a day: yesterday's board is today's, counted once under its own date.
    const CalendarDate yesterday = kToday.Plus(-1);
    EXPECT_TRUE(Complete(yesterday));
    EXPECT_FALSE(Complete(yesterday));
    EXPECT_EQ(Read().all().size(), 2u);
    // The store holds the 25th and the 26th. Counting backwards from the 25th finds no record on
    // the 24th, so the streak is 1.
    EXPECT_EQ(Read().Streak(yesterday), 1) << "a day ahead does not count";
    // The clock comes right again: both days stand, once each.
    EXPECT_FALSE(Complete(kToday));
    EXPECT_EQ(Read().Streak(kToday), 2);
    // Counts raw keys in the table, so a second copy of a day filed under another key would show
    // here.
    EXPECT_EQ(store.TextKeys(DailyRecords::kTable).size(), 2u);
}

TEST_F(DailyRecordsTest, ResultsReadBackAndBadTextIsRefused) {
    // Covers results with par and stars, one with neither, and the largest move count tried, of
    // nine digits. The ten-digit count in the bad list is refused.
    for (const DailyResult& r : {kResult, DailyResult{0, 3, std::nullopt, std::nullopt},
                                 DailyResult{999999999, 0, 1, 1}}) {
        EXPECT_EQ(DailyResult::FromText(r.ToText()), r) << r.ToText();
    }
    EXPECT_EQ(kResult.ToText(), "WLD1 14 0 11 2");
    // The rows vary the accepted text "WLD1 14 0 11 2": another tag, too few or too many fields, a
    // doubled space, a sign, a leading zero, a stray letter, four stars, and par or stars given
    // without the other.
    const char* bad[] = {"",
                         "WLD1",
                         "WLD2 14 0 11 2",
                         "WLD1 14 0 11",
                         "WLD1 14 0 11 2 5",
                         "WLD1  14 0 11 2",
                         "WLD1 -1 0 11 2",
                         "WLD1 014 0 11 2",
                         "WLD1 1x 0 11 2",
                         "WLD1 14 0 11 4",
                         "WLD1 14 0 - 2",
                         "WLD1 14 0 11 -",
                         "WLD1 1234567890 0 11 2"};
    for (const char* text : bad) {
        EXPECT_THROW(DailyResult::FromText(text), std::invalid_argument) << '"' << text << '"';
    }
}

TEST_F(DailyRecordsTest, ABadRecordIsLoggedOnceAndTheOtherDaysStand) {
    Complete(kToday.Plus(-1));
    Complete(kToday);
    // Three kinds of damage: a real day with unreadable text, a key that is no date, and a key
    // shaped like a date that the calendar lacks. The last two hold a good result, so the key
    // alone is what rules them out.
    store.SetText(DailyRecords::kTable, "2026-12-24", "WLD1 garbage");
    store.SetText(DailyRecords::kTable, "not-a-day", kResult.ToText());
    store.SetText(DailyRecords::kTable, "2026-02-30", kResult.ToText());
    // The log already holds earlier lines, so the counting below starts from this position.
    const std::size_t before = engine::Log::Lines().size();
    EXPECT_EQ(Read().all().size(), 2u);
    EXPECT_EQ(Read().Streak(kToday), 2);
    const auto& lines = engine::Log::Lines();
    const auto logged = [&](const std::string& key) {
        return std::count_if(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end(),
                             [&](const std::string& l) { return l.find(key) != l.npos; });
    };
    // Read ran twice above, each time with a new DailyRecords, so a count of 1 shows that the
    // second reading did not repeat the message.
    EXPECT_EQ(logged("2026-12-24"), 1);
    EXPECT_EQ(logged("not-a-day"), 1);
    EXPECT_EQ(logged("2026-02-30"), 1);
    // The bad day can be played again and recorded.
    EXPECT_TRUE(Complete(CalendarDate(2026, 12, 24)));
    // The 24th now joins the 25th and 26th, so the streak grows from 2 to 3.
    EXPECT_EQ(Read().Streak(kToday), 3);
}

TEST_F(DailyRecordsTest, TotalsAddUpAndSurviveABadRecord) {
    PlayTotals::Add(store, 14, 0);
    PlayTotals::Add(store, 6, 2);
    EXPECT_EQ(PlayTotals::Read(store).moves, 20);
    EXPECT_EQ(PlayTotals::Read(store).hints, 2);
    // The totals sit in the same table as the days, under a key of their own that the day reader
    // has to pass over.
    EXPECT_TRUE(Read().all().empty()) << "the totals are not a day";
    // The text lacks its second number, so the totals read as zero and the next Add starts again
    // from there: 3 moves, not 15 or 23.
    store.SetText(DailyRecords::kTable, PlayTotals::kKey, "WLT1 12");
    EXPECT_EQ(PlayTotals::Read(store).moves, 0);
    PlayTotals::Add(store, 3, 1);
    EXPECT_EQ(PlayTotals::Read(store).moves, 3);
}

// The three results cover plural and singular moves, none, one and several hints, and a result
// without par, where both the par and the stars drop out of the line.
TEST(DailyPlayTest, ShareTextCarriesTheResultAndNoBoard) {
    const CalendarDate day(2026, 12, 26);
    EXPECT_EQ(DailyPlay::ShareText(day, DailyResult{14, 0, 11, 2}),
              "Wordloop daily 2026-12-26 \u00B7 14 moves (par 11) \u2605\u2605 \u00B7 no hints");
    EXPECT_EQ(DailyPlay::ShareText(day, DailyResult{1, 1, 1, 3}),
              "Wordloop daily 2026-12-26 \u00B7 1 move (par 1) \u2605\u2605\u2605 \u00B7 1 hint");
    EXPECT_EQ(DailyPlay::ShareText(day, DailyResult{9, 2, std::nullopt, std::nullopt}),
              "Wordloop daily 2026-12-26 \u00B7 9 moves \u00B7 2 hints");
}

TEST(DailyPlayTest, TodayIsTheDateSetElseTheClocks) {
    DailyPlay::SetToday(CalendarDate(2030, 1, 2));
    EXPECT_EQ(DailyPlay::Today(), CalendarDate(2030, 1, 2));
    DailyPlay::SetToday(std::nullopt);
    // The real date can't be known here, so only a lower bound is checked. A machine whose clock
    // is set before 2026 fails this line.
    EXPECT_GE(DailyPlay::Today(), CalendarDate(2026, 1, 1));
}

}  // namespace
}  // namespace wordloop
