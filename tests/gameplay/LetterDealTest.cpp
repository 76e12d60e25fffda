#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/Config.h"
#include "gameplay/testing/MainTesting.h"
#include "rules/Readability.h"
#include "tests/gameplay/GameSceneFixture.h"

// The deal's rules are tested on their own in tests/rules; these check that the controller
// deals by them, from the letter source, and logs every reshuffle.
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
    static std::map<std::string, int> Count(const std::vector<std::string>& letters) {
        std::map<std::string, int> counts;
        for (const auto& l : letters) {
            ++counts[l];
        }
        return counts;
    }
};

TEST_F(LetterDealTest, IsWordSolvedJudgesTheCurrentWordsAndLogsEachReshuffle) {
    struct Case {
        const char* what;
        std::vector<std::string> words;
        Rows rows;
        bool readable;
    };
    Rows catAtRowEnd = ZRows();
    catAtRowEnd[4] = "ZZZCAT";
    Rows catReversed = ZRows();
    catReversed[1] = "TACZZZ";
    const Case cases[] = {
        {"readable", {"CAT"}, catAtRowEnd, true},
        {"second word only", {"DOG", "CAT"}, catAtRowEnd, true},
        {"not readable", {"CAT"}, catReversed, false},
        {"another level's word", {"DOG"}, catAtRowEnd, false},
    };
    for (const Case& c : cases) {
        UseWords(c.words);
        EXPECT_EQ(MainTesting::IsWordSolved(controller(), LettersOf(c.rows)), c.readable) << c.what;
        EXPECT_EQ(CountLines(NewLog(), " RESHUFFLE"), c.readable ? 1 : 0) << c.what;
    }
    std::vector<std::string> shortList = LettersOf(ZRows());
    shortList.pop_back();
    EXPECT_THROW(MainTesting::IsWordSolved(controller(), shortList), std::out_of_range);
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
        EXPECT_FALSE(rules::AnyWordReadable(letters, params->words)) << level;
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
    const uint64_t words = ContentTesting::WordRandom().Consumed();
    const std::vector<std::string> letters = MainTesting::GetLevelLetters(controller(), params);
    EXPECT_EQ(rnd.ScriptLeftForTests(), 0u);
    EXPECT_EQ(ContentTesting::WordRandom().Consumed(), words);
    rnd.StopScriptForTests();

    Rows expected = ZRows();
    expected[0] = "CZTZZZ";
    expected[7] = "ZZZZZA";
    EXPECT_EQ(letters, LettersOf(expected));
    EXPECT_EQ(CountLines(NewLog(), " RESHUFFLE"), 1);
}

}  // namespace
}  // namespace wordloop::testing
