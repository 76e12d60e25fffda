/*
 * Checks the sample data the solver tests draw on: the level bands, the word lists and the dealt
 * boards. Bands give word lengths, PickWords turns these into words and Deal spreads the words'
 * letters over a board, so an error in an early step would carry into the later ones.
 */
#include "solver/SampleLevels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "rules/Readability.h"

namespace wordloop {
namespace {

TEST(SampleLevelsTest, BandsFollowTheLevelTable) {
    // Letters per band in the level table, first band to last.
    const std::vector<int32_t> letters = {3,  4,  5,  6,  7,  8,  9,  10, 12, 15, 14, 18, 22, 19,
                                          22, 25, 28, 31, 20, 22, 25, 28, 31, 33, 35, 33, 38, 42};
    const auto& bands = SampleLevels::Bands();
    ASSERT_EQ(bands.size(), letters.size());
    EXPECT_EQ(bands.front().firstLevel, 1);
    EXPECT_EQ(bands.back().Name(), "201+");
    for (std::size_t i = 0; i < bands.size(); ++i) {
        int32_t total = 0;
        for (const int32_t len : bands[i].lengths) {
            total += len;
        }
        EXPECT_EQ(total, letters[i]) << bands[i].Name();
        // The letter total alone would not notice a band split into too many words.
        EXPECT_LE(bands[i].lengths.size(), 6u);
        // Bands must join without a gap or overlap; the last one has no successor to compare with.
        if (i + 1 < bands.size()) {
            EXPECT_EQ(bands[i].lastLevel + 1, bands[i + 1].firstLevel) << bands[i].Name();
        }
    }
}

TEST(SampleLevelsTest, SampleWordsAreDistinctAndOfTheirLength) {
    for (int32_t len = 3; len <= 8; ++len) {
        const auto& words = SampleLevels::Words(len);
        // A set drops duplicates, so equal sizes mean that no word is listed twice.
        EXPECT_EQ(std::set<std::string>(words.begin(), words.end()).size(), words.size());
        for (const std::string& w : words) {
            EXPECT_EQ(static_cast<int32_t>(w.size()), len) << w;
            EXPECT_TRUE(std::all_of(w.begin(), w.end(), [](char c) {
                return c >= 'A' && c <= 'Z';
            })) << w;
        }
    }
}

TEST(SampleLevelsTest, DealHoldsTheWordsLettersAndHidesEveryWord) {
    std::mt19937 rng(2);
    for (const LevelBand& band : SampleLevels::Bands()) {
        const auto words = SampleLevels::PickWords(band.lengths, rng);
        const auto letters = SampleLevels::Deal(words, rng);
        ASSERT_EQ(letters.size(), 48u);
        // A word readable at the start would leave the level partly solved before the first move.
        EXPECT_FALSE(rules::AnyWordReadable(letters, words));
        // A multiset, as letters repeat: each letter of a word uses up one tile, so two words with
        // an A need two A tiles.
        std::multiset<std::string> dealt(letters.begin(), letters.end());
        for (const std::string& w : words) {
            for (const char c : w) {
                const auto it = dealt.find(std::string(1, c));
                // Has to stop the test here, since erasing the end iterator is undefined.
                ASSERT_NE(it, dealt.end()) << w;
                dealt.erase(it);
            }
        }
    }
}

}  // namespace
}  // namespace wordloop
