/*
 * Tests the board dealt for a calendar date and the random stream DailyRandom. Sixty days in a row
 * are compared with a file of expected texts, then checked against the level rules and word lists.
 * Further cases check the weekly rise in difficulty and that dealing a daily board leaves the
 * state used by ordinary levels untouched.
 */
#include "content/DailyBoard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/Config.h"
#include "content/DailyRandom.h"
#include "content/GameState.h"
#include "rules/BoardSize.h"
#include "rules/LevelTable.h"
#include "rules/Readability.h"

namespace wordloop {
namespace {

// The boards every build must deal: the browser test reads the same file.
constexpr const char* kGolden = WORDLOOP_SOURCE_DIR "/tests/content/daily_boards.txt";
// Line i of the file belongs to this date plus i days, so the first day, the day count and the
// file have to change together.
const rules::CalendarDate kFirstDay(2026, 12, 1);
constexpr int kDays = 60;

std::vector<std::string> GoldenLines() {
    // A file that cannot be opened yields no lines and no error here; the caller's size check
    // reports it before indexing.
    std::ifstream in(kGolden);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(DailyBoardTest, SixtyDaysDealExactlyTheBoardsOnFile) {
    const std::vector<std::string> golden = GoldenLines();
    ASSERT_EQ(golden.size(), static_cast<std::size_t>(kDays)) << "cannot read " << kGolden;
    std::set<std::string> boards;
    for (int i = 0; i < kDays; ++i) {
        const DailyBoard board = DailyBoard::For(kFirstDay.Plus(i));
        EXPECT_EQ(board.ToText(), golden.at(static_cast<std::size_t>(i)));
        // Skips 11 characters, the length of a date like 2026-12-01 and a separator. With the date
        // left in, texts would differ even for equal boards.
        boards.insert(board.ToText().substr(11));
    }
    EXPECT_EQ(boards.size(), static_cast<std::size_t>(kDays)) << "two days dealt the same board";
}

TEST(DailyBoardTest, EachBoardIsALevelOfItsBandAndPlayable) {
    for (int i = 0; i < kDays; ++i) {
        const rules::CalendarDate day = kFirstDay.Plus(i);
        const DailyBoard board = DailyBoard::For(day);
        std::vector<int32_t> lengths;
        for (const std::string& word : board.words) {
            lengths.push_back(static_cast<int32_t>(word.size()));
            const auto& list = Config::ListFor(static_cast<int32_t>(word.size()));
            // binary_search relies on the word list being in ascending order.
            EXPECT_TRUE(std::binary_search(list.begin(), list.end(), word)) << word;
        }
        std::vector<int32_t> expected = rules::WordLengths(rules::LevelRowFor(board.bandLevel));
        // Sorted on both sides because only how often each length occurs matters, not the order of
        // the words.
        std::sort(lengths.begin(), lengths.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(lengths, expected) << day.ToText();
        // A set drops duplicates, so equal sizes mean distinct words.
        EXPECT_EQ(std::set<std::string>(board.words.begin(), board.words.end()).size(),
                  board.words.size());
        ASSERT_EQ(board.letters.size(), static_cast<std::size_t>(rules::kCells));
        EXPECT_FALSE(rules::AnyWordReadable(board.letters, board.words)) << day.ToText();
    }
}

TEST(DailyBoardTest, TheWeekGetsHeavierTowardTheWeekend) {
    // 2026-12-28 is a Monday.
    const rules::CalendarDate monday(2026, 12, 28);
    // Monday to Sunday: the level never falls, and Saturday and Sunday share the highest.
    const int32_t expected[] = {26, 26, 36, 36, 46, 61, 61};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(DailyBoard::BandLevelFor(monday.Plus(i)), expected[i]) << i;
    }
    EXPECT_LT(DailyBoard::For(monday).words.size(), DailyBoard::For(monday.Plus(5)).words.size());
}

TEST(DailyBoardTest, LeavesTheLevelsSourcesAndMemoryAlone) {
    GameState::UsedWords = {"CAT", "DOG"};
    // Counts the numbers drawn so far; an equal count afterwards shows that the deal took none
    // from the shared source.
    const uint64_t words = Config::Rnd().Consumed();
    const DailyBoard first = DailyBoard::For(kFirstDay);
    EXPECT_EQ(Config::Rnd().Consumed(), words);
    EXPECT_EQ(GameState::UsedWords, (std::vector<std::string>{"CAT", "DOG"}));
    EXPECT_EQ(DailyBoard::For(kFirstDay).ToText(), first.ToText()) << "same day, same board";
}

TEST(DailyRandomTest, TheStreamAndTheBoundedDrawAreFixed) {
    // SplitMix64 from seed 0: the published first outputs.
    DailyRandom stream(0);
    EXPECT_EQ(stream.NextU64(), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(stream.NextU64(), 0x6E789E6AA1B965F4ull);
    DailyRandom draw(42);
    std::vector<int> counts(7, 0);
    for (int i = 0; i < 7000; ++i) {
        const int32_t n = draw.Next(7);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 7);
        ++counts.at(static_cast<std::size_t>(n));
    }
    // 7000 draws over 7 values average 1000 each, and 850 leaves room for chance. The seed is
    // fixed, so the counts do not vary between runs.
    for (const int c : counts) {
        EXPECT_GT(c, 850);
    }
    EXPECT_EQ(draw.Next(1), 0);
    // A bound of 0 leaves no number to return, so it throws.
    EXPECT_THROW(draw.Next(0), std::out_of_range);
}

}  // namespace
}  // namespace wordloop
