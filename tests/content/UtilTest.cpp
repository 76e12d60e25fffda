/*
 * Checks shuffling and letter drawing by controlling the letter source behind them. A script fixes
 * the exact numbers where the result must be exact, a seed fixes a large sample where only the
 * proportions matter, and the consumed counts show which source was used.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "content/Util.h"
#include "content/testing/ContentTesting.h"
#include "rules/FillerBag.h"
#include "tests/content/ContentFixture.h"

namespace wordloop {
namespace {

class UtilTest : public ContentFixture {};

TEST_F(UtilTest, ShuffleWorksFromTheBack) {
    // n = 4: k = 1 swaps 1 and 3; n = 3: k = 2 keeps; n = 2: k = 0 swaps 0 and 1.
    ContentTesting::LetterRandom().ScriptForTests({1, 2, 0});
    std::vector<int> list = {10, 11, 12, 13};
    Util::Shuffle(list);
    // The steps give {10, 13, 12, 11}, the same again, then {13, 10, 12, 11}. Three numbers serve
    // four elements, since the last one left has no choice.
    EXPECT_EQ(list, (std::vector<int>{13, 10, 12, 11}));
    EXPECT_EQ(ContentTesting::LetterRandom().ScriptLeftForTests(), 0u);
}

TEST_F(UtilTest, RandLetterIsTheBagLetterAtTheNumber) {
    std::vector<int32_t> everyIndex;
    for (int32_t i = 0; i < 40; ++i) {
        everyIndex.push_back(i);
    }
    ContentTesting::LetterRandom().ScriptForTests(everyIndex);
    std::string drawn;
    for (int32_t i = 0; i < 40; ++i) {
        const std::string letter = Util::GetRandLetter();
        ASSERT_EQ(letter.size(), 1u);
        drawn += letter;
    }
    // Indices 0 to 39 in order must spell out the whole bag, so this also pins its length at 40.
    EXPECT_EQ(drawn, rules::kFillerBag);
}

TEST_F(UtilTest, RandLetterFollowsTheBagOverManyDraws) {
    // A fixed seed keeps the sample, and so the assertions, the same on every run.
    ContentTesting::LetterRandom().SeedForTests(20240601);
    std::map<char, int> counts;
    constexpr int kDraws = 40000;
    for (int i = 0; i < kDraws; ++i) {
        const std::string letter = Util::GetRandLetter();
        ASSERT_EQ(letter.size(), 1u);
        ASSERT_TRUE(letter[0] >= 'A' && letter[0] <= 'Z') << letter;
        ++counts[letter[0]];
    }
    // The size is checked before the lookups below, because counts['A'] would insert a missing
    // letter.
    EXPECT_EQ(counts.size(), 26u);
    // Expected 3000 for A, 1000 for B.
    EXPECT_NEAR(counts['A'], 3000, 250);
    // Each of the 40 bag places expects 40000 / 40 = 1000 draws, with a standard deviation of
    // about 31.
    EXPECT_NEAR(counts['B'], 1000, 150);
    EXPECT_NEAR(counts['D'], 2000, 200);
}

TEST_F(UtilTest, LetterDrawsNeverTouchTheWordSource) {
    RandomSource& words = ContentTesting::WordRandom();
    RandomSource& letters = ContentTesting::LetterRandom();
    const uint64_t wordsBefore = words.Consumed();
    const uint64_t lettersBefore = letters.Consumed();
    std::vector<int> list = {1, 2, 3, 4, 5};
    Util::Shuffle(list);
    Util::GetRandLetter();
    EXPECT_EQ(words.Consumed(), wordsBefore);
    // Shuffling five elements takes four numbers and the letter takes one. Comparing differences
    // means that earlier draws from these sources do not matter.
    EXPECT_EQ(letters.Consumed() - lettersBefore, 5u);
}

}  // namespace
}  // namespace wordloop
