#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/Config.h"
#include "gameplay/WordMatcher.h"
#include "gameplay/testing/MainTesting.h"
#include "tests/gameplay/GameSceneFixture.h"

namespace wordloop::testing {
namespace {

class LetterDealTest : public GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        SkipTutorial();
        Launch();
        NewLog();
    }

    // The controller judges against its own current words.
    static void UseWords(std::vector<std::string> words) {
        controller().currentLevelParams =
            std::make_shared<LevelParams>(LevelParams{std::move(words)});
    }
    static bool Readable(const std::vector<std::string>& letters) {
        return MainTesting::IsWordSolved(controller(), letters);
    }
    // Every target word read independently of the deal, with no marks.
    static std::vector<std::string> WordsReadable(const std::vector<std::string>& words,
                                                  const std::vector<std::string>& letters) {
        const auto result = MatchWords(
            words, 6, 8,
            [&](int32_t x, int32_t y) -> std::string_view {
                return letters.at(static_cast<std::size_t>(y * 6 + x));
            },
            [](int32_t, int32_t) { return TileMark{}; });
        return result.foundWords;
    }
    static std::map<std::string, int> Count(const std::vector<std::string>& letters) {
        std::map<std::string, int> counts;
        for (const auto& l : letters) {
            ++counts[l];
        }
        return counts;
    }
};

TEST_F(LetterDealTest, ReadingsCountOnlyForwardInsideTheGrid) {
    struct Case {
        const char* what;
        std::vector<std::string> words;
        Rows rows;
        bool readable;
    };
    const auto with = [](std::initializer_list<std::pair<int, std::string>> rows) {
        Rows r = ZRows();
        for (const auto& [y, text] : rows) {
            r[static_cast<std::size_t>(y)] = text;
        }
        return r;
    };
    const Case cases[] = {
        {"row start", {"CAT"}, with({{0, "CATZZZ"}}), true},
        {"row end: x = 3", {"CAT"}, with({{4, "ZZZCAT"}}), true},
        {"x = 4..5 wrapping into the next row",
         {"CAT"},
         with({{2, "ZZZZCA"}, {3, "TZZZZZ"}}),
         false},
        {"right to left", {"CAT"}, with({{1, "TACZZZ"}}), false},
        {"column", {"CAT"}, with({{5, "ZZCZZZ"}, {6, "ZZAZZZ"}, {7, "ZZTZZZ"}}), true},
        {"bottom to top", {"CAT"}, with({{0, "TZZZZZ"}, {1, "AZZZZZ"}, {2, "CZZZZZ"}}), false},
        {"column wrapping from the bottom row to the top",
         {"CAT"},
         with({{6, "ZZZZZC"}, {7, "ZZZZZA"}, {0, "ZZZZZT"}}),
         false},
        {"second word only", {"DOG", "CAT"}, with({{3, "ZCATZZ"}}), true},
        {"lower case never matches", {"CAT"}, with({{0, "catZZZ"}}), false},
    };
    for (const Case& c : cases) {
        UseWords(c.words);
        EXPECT_EQ(Readable(LettersOf(c.rows)), c.readable) << c.what;
        EXPECT_EQ(CountLines(NewLog(), " RESHUFFLE"), c.readable ? 1 : 0) << c.what;
    }
}

TEST_F(LetterDealTest, LongWordsReadOnlyInColumnsThatHoldThem) {
    struct Case {
        std::string word;
        int column;
        int firstRow;
        bool readable;
    };
    const Case cases[] = {
        {"ELEPHANT", 0, 0, true},
        {"ELEPHANT", 5, 0, true},
        {"BALLOON", 2, 1, true},
        {"BALLOON", 3, 0, true},
    };
    for (const Case& c : cases) {
        Rows rows = ZRows();
        for (std::size_t k = 0; k < c.word.size(); ++k) {
            rows[static_cast<std::size_t>(c.firstRow) + k][static_cast<std::size_t>(c.column)] =
                c.word[k];
        }
        UseWords({c.word});
        EXPECT_EQ(Readable(LettersOf(rows)), c.readable) << c.word << " at " << c.column;
    }
    // Six letters of a seven-letter word in a row read nothing, even with the seventh next in
    // the following row.
    Rows rows = ZRows();
    rows[0] = "BALLOO";
    rows[1] = "NZZZZZ";
    UseWords({"BALLOON"});
    EXPECT_FALSE(Readable(LettersOf(rows)));
}

TEST_F(LetterDealTest, ShortListsAreRefusedBeforeAnyReading) {
    UseWords({"CAT"});
    std::vector<std::string> letters = LettersOf(ZRows());
    letters.pop_back();
    EXPECT_THROW(Readable(letters), std::out_of_range);
    // Extra letters past the grid are not part of it.
    letters = LettersOf(ZRows());
    for (const char* l : {"C", "A", "T"}) {
        letters.emplace_back(l);
    }
    EXPECT_FALSE(Readable(letters));
}

TEST_F(LetterDealTest, DealsTheWordsLettersPlusFillersWithNoWordReadable) {
    // One level of every shape that matters: one short word, a mix, long column-only words,
    // the largest deal (42 letters).
    for (const int32_t level : {1, 13, 40, 80, 150, 201, 5000}) {
        auto params = Config::GetLevelParams(level);
        controller().currentLevelParams = params;
        const std::vector<std::string> letters = MainTesting::GetLevelLetters(controller(), params);
        ASSERT_EQ(letters.size(), 48u) << level;

        std::vector<std::string> wordLetters;
        for (const auto& w : params->words) {
            for (const char c : w) {
                wordLetters.emplace_back(1, c);
            }
        }
        auto dealt = Count(letters);
        for (const auto& [letter, n] : Count(wordLetters)) {
            EXPECT_GE(dealt[letter], n) << level << " " << letter;
        }
        for (const auto& l : letters) {
            ASSERT_EQ(l.size(), 1u);
            EXPECT_TRUE(l[0] >= 'A' && l[0] <= 'Z') << l;
        }
        EXPECT_TRUE(WordsReadable(params->words, letters).empty()) << level;
    }
}

TEST_F(LetterDealTest, ShufflesAgainWhileAWordIsReadableAndAtLeastOnce) {
    auto params = std::make_shared<LevelParams>(LevelParams{{"CAT"}});
    controller().currentLevelParams = params;

    // 45 filler Zs (bag index 39), then a shuffle that changes nothing (CAT stays readable at
    // the start of row 0), then one that swaps the A to the last cell.
    std::vector<int32_t> script(45, 39);
    for (int32_t n = 48; n > 1; --n) {
        script.push_back(n - 1);
    }
    for (int32_t n = 48; n > 1; --n) {
        script.push_back(n == 48 ? 1 : n - 1);
    }
    RandomSource& rnd = ContentTesting::LetterRandom();
    rnd.ScriptForTests(script);
    const std::vector<std::string> letters = MainTesting::GetLevelLetters(controller(), params);
    EXPECT_EQ(rnd.ScriptLeftForTests(), 0u);
    rnd.StopScriptForTests();

    Rows expected = ZRows();
    expected[0] = "CZTZZZ";
    expected[7] = "ZZZZZA";
    EXPECT_EQ(letters, LettersOf(expected));
    EXPECT_EQ(CountLines(NewLog(), " RESHUFFLE"), 1);
}

TEST_F(LetterDealTest, AFullGridOfWordLettersGetsNoFiller) {
    // Six eight-letter words fill all 48 cells.
    const std::vector<std::string> words{"ABSOLUTE", "BACKWARD", "CALENDAR",
                                         "DAUGHTER", "ELEPHANT", "FESTIVAL"};
    auto params = std::make_shared<LevelParams>(LevelParams{words});
    controller().currentLevelParams = params;
    const std::vector<std::string> letters = MainTesting::GetLevelLetters(controller(), params);
    std::vector<std::string> wordLetters;
    for (const auto& w : words) {
        for (const char c : w) {
            wordLetters.emplace_back(1, c);
        }
    }
    EXPECT_EQ(Count(letters), Count(wordLetters));
    EXPECT_TRUE(WordsReadable(words, letters).empty());
}

}  // namespace
}  // namespace wordloop::testing
