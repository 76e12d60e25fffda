/*
 * Pins down the filler bag's letter weights and the way one drawn number picks a letter from it.
 */
#include "rules/FillerBag.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "tests/rules/ScriptedDraw.h"

namespace wordloop::rules {
namespace {

using testing::ScriptedDraw;

TEST(FillerBagTest, WeighsTheLetters) {
    ASSERT_EQ(kFillerBag.size(), 40u);
    std::map<char, int> counts;
    for (const char c : kFillerBag) {
        ++counts[c];
    }
    EXPECT_EQ(counts.size(), 26u);
    for (const char c : std::string("AET")) {
        EXPECT_EQ(counts[c], 3) << c;
    }
    for (const char c : std::string("DHILNORS")) {
        EXPECT_EQ(counts[c], 2) << c;
    }
    // The three groups account for the whole bag: 3 x 3 + 8 x 2 + 15 x 1 = 40 entries over 26
    // letters.
    for (const char c : std::string("BCFGJKMPQUVWXYZ")) {
        EXPECT_EQ(counts[c], 1) << c;
    }
}

TEST(FillerBagTest, DrawsTheBagLetterAtOneNumber) {
    struct Case {
        int32_t number;
        std::string letter;
    };
    // Both ends of a letter's run are probed: A holds indexes 0 to 2, so 3 is already B, and T
    // holds 31 to 33.
    const Case cases[] = {{0, "A"}, {2, "A"}, {3, "B"}, {31, "T"}, {33, "T"}, {39, "Z"}};
    for (const Case& c : cases) {
        ScriptedDraw draw({c.number});
        EXPECT_EQ(DrawFiller(draw), c.letter) << c.number;
        // Scripts that mix fillers with shuffle numbers, as in the deal tests, rely on each filler
        // using up exactly one number.
        EXPECT_EQ(draw.taken(), 1u);
    }
}

TEST(FillerBagTest, AsksForANumberBelowTheBagSize) {
    // The scripted draw refuses a number outside the range it is asked for.
    ScriptedDraw draw({40});
    EXPECT_THROW(DrawFiller(draw), std::out_of_range);
}

}  // namespace
}  // namespace wordloop::rules
