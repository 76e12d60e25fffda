/*
 * Tests how a level's words are chosen. Config::GetLevelParams turns a level number into word
 * lengths, draws unused words of those lengths with numbers from the word source, appends them to
 * GameState::UsedWords, and shuffles the level's own list with the letter source. Scripted numbers
 * make chosen outcomes repeatable, and Consumed shows which source was used. The memory and both
 * sources are shared static state, so the drawing tests reset them through the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/Config.h"
#include "content/GameState.h"
#include "content/testing/ContentTesting.h"
#include "rules/LevelTable.h"
#include "tests/content/ContentFixture.h"

namespace wordloop {
namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

struct LevelCase {
    int32_t level;
    std::vector<std::size_t> lengths;  // in draw order
};

// Keeps the table's order, because the draw test compares lengths in order, and converts to size_t
// to match std::string::size().
std::vector<std::size_t> LengthsFor(int32_t level) {
    std::vector<std::size_t> lengths;
    for (const int32_t length : rules::WordLengths(rules::LevelRowFor(level))) {
        lengths.push_back(static_cast<std::size_t>(length));
    }
    return lengths;
}

// Both ends of every row of the level table (whose values the rules' own tests check), plus
// zero, negatives and very large levels.
std::vector<LevelCase> LevelCases() {
    std::vector<LevelCase> cases;
    for (const int32_t level : {kMin, -7, 0, 100000}) {
        cases.push_back({level, LengthsFor(level)});
    }
    // A row stores only its last level, so it starts one past the end of the row before: after a
    // row ending at 5, the next would start at 6.
    int32_t first = 1;
    for (const rules::LevelRow& row : rules::LevelTable()) {
        cases.push_back({first, LengthsFor(first)});
        cases.push_back({row.lastLevel, LengthsFor(row.lastLevel)});
        // Adding 1 to kMax would overflow a signed integer, which is undefined behaviour.
        if (row.lastLevel != kMax) {
            first = row.lastLevel + 1;
        }
    }
    return cases;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in LevelCase's namespace;
// without it, failures would show the struct as raw bytes.
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << "level " << c.level;
}

// Test names may not contain a minus sign, so it is spelled out. The value is widened before
// negating because kMin has no positive counterpart in int32_t: it becomes Minus2147483648.
std::string LevelName(int32_t level) {
    return level < 0 ? "Minus" + std::to_string(-static_cast<int64_t>(level))
                     : std::to_string(level);
}

// n must not exceed the list's size, or the range would start before the list; the caller asserts
// the sizes first.
std::vector<std::string> Tail(const std::vector<std::string>& list, std::size_t n) {
    return {list.end() - static_cast<std::ptrdiff_t>(n), list.end()};
}

class LevelTableTest : public ContentFixture, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelTableTest, DrawsTheBandsWordsOutsideTheMemory) {
    const LevelCase& c = GetParam();
    // A full memory of 50 words, as at a level set-up.
    std::vector<std::string> before;
    for (const auto list : {&Config::len3List, &Config::len4List, &Config::len5List,
                            &Config::len6List, &Config::len7List, &Config::len8List}) {
        // Steps of 17 scatter the used words through a list instead of blocking out its start. The
        // limit of 50 counts across the lists together.
        for (std::size_t i = 0; i < list().size() && before.size() < 50; i += 17) {
            before.push_back(list()[i]);
        }
    }
    // A copy, so `before` stays as the reference once the draw has added to the memory.
    GameState::UsedWords = before;

    const std::shared_ptr<LevelParams> params = Config::GetLevelParams(c.level);
    ASSERT_NE(params, nullptr);
    const std::vector<std::string>& words = params->words;
    ASSERT_EQ(words.size(), c.lengths.size());

    // The memory grew by exactly the level's words, in draw (table) order.
    const std::vector<std::string>& used = GameState::UsedWords;
    ASSERT_EQ(used.size(), before.size() + words.size());
    EXPECT_TRUE(std::equal(before.begin(), before.end(), used.begin()));
    // New words go to the end of the memory, so its tail is this level in the order drawn, before
    // the shuffle.
    const std::vector<std::string> drawn = Tail(used, words.size());
    std::vector<std::size_t> drawnLengths;
    for (const std::string& word : drawn) {
        drawnLengths.push_back(word.size());
    }
    EXPECT_EQ(drawnLengths, c.lengths);

    // The level's words are the drawn ones in some order, distinct and all new.
    std::vector<std::string> sortedWords = words;
    std::vector<std::string> sortedDrawn = drawn;
    std::sort(sortedWords.begin(), sortedWords.end());
    std::sort(sortedDrawn.begin(), sortedDrawn.end());
    EXPECT_EQ(sortedWords, sortedDrawn);
    // After sorting, duplicates would be neighbours, so finding no equal pair means the words are
    // distinct.
    EXPECT_EQ(std::adjacent_find(sortedWords.begin(), sortedWords.end()), sortedWords.end());
    for (const std::string& word : words) {
        EXPECT_EQ(std::find(before.begin(), before.end(), word), before.end()) << word;
    }
}

TEST_P(LevelTableTest, ShufflesWithLetterNumbersOnly) {
    const std::size_t wordCount = GetParam().lengths.size();
    RandomSource& words = ContentTesting::WordRandom();
    RandomSource& letters = ContentTesting::LetterRandom();
    // Distinct indexes, so no pick is rejected.
    std::vector<int32_t> indexes;
    for (std::size_t i = 0; i < wordCount; ++i) {
        indexes.push_back(static_cast<int32_t>(i));
    }
    words.ScriptForTests(indexes);
    // Only differences are checked, so the counts need not start from zero.
    const uint64_t wordsBefore = words.Consumed();
    const uint64_t lettersBefore = letters.Consumed();
    Config::GetLevelParams(GetParam().level);
    EXPECT_EQ(words.Consumed() - wordsBefore, wordCount);
    // The last word left in a shuffle has just one place to go, so n words take n - 1 numbers: two
    // words take one, a single word none.
    EXPECT_EQ(letters.Consumed() - lettersBefore, wordCount - 1);
}

// Names come from the level number, and GoogleTest refuses duplicate names, so a level may appear
// only once in the list.
INSTANTIATE_TEST_SUITE_P(Bands, LevelTableTest, ::testing::ValuesIn(LevelCases()),
                         [](const auto& info) { return "Level" + LevelName(info.param.level); });

class LevelRecipeTest : public ContentFixture {};

TEST_F(LevelRecipeTest, MemoryKeepsDrawOrderWhateverTheShuffle) {
    // Level 16 draws one 3-letter word, then one 4-letter word; the letter number 0 swaps
    // them, 1 keeps them.
    struct Case {
        int32_t shuffleNumber;
        std::vector<std::string> words;
    };
    const Case cases[] = {{0, {"ACHE", "ACE"}}, {1, {"ACE", "ACHE"}}};
    for (const Case& c : cases) {
        // Needed in the loop as well: the first case leaves ACE and ACHE in the memory, and index
        // 0 would then be rejected in the second.
        ContentTesting::Reset();
        // Index 0 in each list: ACE among the 3-letter words, ACHE among the 4-letter ones.
        ContentTesting::WordRandom().ScriptForTests({0, 0});
        ContentTesting::LetterRandom().ScriptForTests({c.shuffleNumber});
        const auto params = Config::GetLevelParams(16);
        EXPECT_EQ(params->words, c.words) << "shuffle number " << c.shuffleNumber;
        EXPECT_EQ(GameState::UsedWords, (std::vector<std::string>{"ACE", "ACHE"}));
    }
}

TEST_F(LevelRecipeTest, PicksByIndexAndRedrawsUsedWords) {
    // Index 0 is ACE (already used), 1 ACT, 2 ADA. Within one draw a word just taken counts
    // as used too.
    GameState::UsedWords = {"ACE"};
    // 0 is rejected as ACE, 1 takes ACT, the second 1 is rejected as just taken, 0 is rejected
    // again and 2 takes ADA. Five numbers give two words and use up the script.
    ContentTesting::WordRandom().ScriptForTests({0, 1, 1, 0, 2});
    EXPECT_EQ(ContentTesting::GetRandomWords(3, 2), (std::vector<std::string>{"ACT", "ADA"}));
    EXPECT_EQ(ContentTesting::WordRandom().ScriptLeftForTests(), 0u);
    EXPECT_EQ(GameState::UsedWords, (std::vector<std::string>{"ACE", "ACT", "ADA"}));
}

TEST_F(LevelRecipeTest, FindsTheOnlyUnusedWord) {
    const std::vector<std::string>& list = Config::len3List();
    const std::string& spared = list.at(77);
    for (const std::string& word : list) {
        if (word != spared) {
            GameState::UsedWords.push_back(word);
        }
    }
    // Unscripted: numbers are drawn until index 77 comes up, so the test ends only because one
    // unused word remains.
    EXPECT_EQ(ContentTesting::GetRandomWords(3, 1), std::vector<std::string>{spared});
    EXPECT_EQ(GameState::UsedWords.back(), spared);
}

TEST_F(LevelRecipeTest, RefusesToDrawMoreWordsThanRemainUnused) {
    // The draw has no attempt limit, so this would otherwise never return.
    const std::vector<std::string>& list = Config::len3List();
    // Leaves just the first two words of the list unused, one fewer than the three asked for.
    GameState::UsedWords.assign(list.begin() + 2, list.end());
    const std::vector<std::string> before = GameState::UsedWords;
    const uint64_t consumed = ContentTesting::WordRandom().Consumed();
    // The refusal comes before the first number is drawn, so neither the memory nor the source
    // changes and the caller has nothing to undo.
    EXPECT_THROW(ContentTesting::GetRandomWords(3, 3), std::out_of_range);
    EXPECT_EQ(GameState::UsedWords, before);
    EXPECT_EQ(ContentTesting::WordRandom().Consumed(), consumed);
    // Exactly as many as remain is fine.
    EXPECT_EQ(ContentTesting::GetRandomWords(3, 2).size(), 2u);
}

TEST_F(LevelRecipeTest, DrawOfNoWordsDoesNothing) {
    GameState::UsedWords = {"ABBEY"};
    // Negative counts act as zero. kMin would turn into a huge number if converted to an unsigned
    // size before the check.
    for (const int32_t cnt : {0, -1, kMin}) {
        const uint64_t consumed = ContentTesting::WordRandom().Consumed();
        EXPECT_TRUE(ContentTesting::GetRandomWords(5, cnt).empty()) << cnt;
        EXPECT_EQ(ContentTesting::WordRandom().Consumed(), consumed) << cnt;
        EXPECT_EQ(GameState::UsedWords, std::vector<std::string>{"ABBEY"}) << cnt;
    }
}

TEST_F(LevelRecipeTest, LengthWithoutAListIsAnError) {
    // Lists exist for 3 to 8 letters, so 2 and 9 are the nearest lengths without one. Asking for
    // no words returns an empty list even for such a length, so the error depends on a positive
    // count.
    for (const int32_t len : {kMin, -1, 0, 2, 9, kMax}) {
        EXPECT_THROW(ContentTesting::GetRandomWords(len, 1), std::out_of_range) << len;
        EXPECT_TRUE(ContentTesting::GetRandomWords(len, 0).empty()) << len;
        EXPECT_TRUE(GameState::UsedWords.empty()) << len;
    }
}

TEST_F(LevelRecipeTest, EveryCallMakesANewLevel) {
    const auto first = Config::GetLevelParams(16);
    const auto second = Config::GetLevelParams(16);
    EXPECT_NE(first, second);
    // The first level's words are already in the memory when the second is drawn, so the two
    // cannot share a word.
    for (const std::string& word : second->words) {
        EXPECT_EQ(std::find(first->words.begin(), first->words.end(), word), first->words.end());
    }
}

// Needs no fixture: the settings are reached through pointers to const, and the test changes
// nothing.
TEST(SettingsTest, IsOneSharedRecordWithTheFixedValues) {
    const std::shared_ptr<const Settings> first = Config::GetSettings();
    const std::shared_ptr<const Settings> second = Config::GetSettings();
    ASSERT_NE(first, nullptr);
    // Equal pointers mean one shared object, not two with equal values.
    EXPECT_EQ(first, second);
    // 8 rows of 6 columns make 48 cells, the number of letters the solver hook expects.
    EXPECT_EQ(first->boardRows, 8);
    EXPECT_EQ(first->boardCols, 6);
    EXPECT_EQ(first->pieceWidth, 160);
    EXPECT_EQ(first->pieceHeight, 160);
    EXPECT_EQ(first->adInterstThreshold, 4);
}

}  // namespace
}  // namespace wordloop
