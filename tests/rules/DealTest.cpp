#include "rules/Deal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "rules/FillerBag.h"
#include "rules/Readability.h"
#include "tests/rules/BoardRows.h"
#include "tests/rules/ScriptedDraw.h"

namespace wordloop::rules {
namespace {

using testing::LettersOf;
using testing::Rows;
using testing::ScriptedDraw;
using testing::SeededDraw;
using testing::ZRowsWith;

std::map<std::string, int> Count(const std::vector<std::string>& letters) {
    std::map<std::string, int> counts;
    for (const auto& l : letters) {
        ++counts[l];
    }
    return counts;
}

TEST(DealTest, HoldsTheWordsLettersPlusFillersWithNoWordReadable) {
    // One of every shape that matters: one short word, a mix, long column-only words, the
    // largest deal of the level table (42 letters).
    const std::vector<std::vector<std::string>> levels = {
        {"CAT"},
        {"EAT", "TEA"},
        {"ANT", "BEAR", "CAMEL"},
        {"MONKEY", "DOLPHIN", "ELEPHANT"},
        {"APPLE", "BANANA", "CHERIMO", "DATEPALM", "ELDERBER", "FIGTREES"},
    };
    SeededDraw draw(5);
    for (const auto& words : levels) {
        const std::vector<std::string> letters = Deal(words, draw);
        ASSERT_EQ(letters.size(), 48u) << words.front();
        auto dealt = Count(letters);
        for (const auto& [letter, n] : Count(WordLetters(words))) {
            EXPECT_GE(dealt[letter], n) << words.front() << " " << letter;
        }
        for (const auto& l : letters) {
            ASSERT_EQ(l.size(), 1u);
            EXPECT_NE(kFillerBag.find(l[0]), std::string_view::npos) << l;
        }
        EXPECT_FALSE(AnyWordReadable(letters, words)) << words.front();
    }
}

TEST(DealTest, FillersComeFirstThenOneShuffleAndAnotherWhileAWordReads) {
    // 45 filler Zs (bag index 39), then a shuffle that changes nothing (CAT stays readable at
    // the start of row 0), then one that swaps the A to the last cell.
    std::vector<int32_t> script(45, 39);
    for (int32_t n = 48; n > 1; --n) {
        script.push_back(n - 1);
    }
    for (int32_t n = 48; n > 1; --n) {
        script.push_back(n == 48 ? 1 : n - 1);
    }
    ScriptedDraw draw(script);
    int reshuffles = 0;
    const std::vector<std::string> letters = Deal({"CAT"}, draw, [&] { ++reshuffles; });
    EXPECT_EQ(draw.left(), 0u);
    EXPECT_EQ(reshuffles, 1);
    EXPECT_EQ(letters, LettersOf(ZRowsWith({{0, "CZTZZZ"}, {7, "ZZZZZA"}})));
}

TEST(DealTest, ShufflesOnceEvenWhenTheWordsAreAlreadyHidden) {
    // The word letters come first, so unshuffled CAT would read at the top left; every k = 0
    // swaps the front with the back, leaving A T at the front and C at the end.
    std::vector<int32_t> script(45, 39);
    for (int32_t n = 48; n > 1; --n) {
        script.push_back(0);
    }
    ScriptedDraw draw(script);
    int reshuffles = 0;
    const std::vector<std::string> letters = Deal({"CAT"}, draw, [&] { ++reshuffles; });
    EXPECT_EQ(draw.left(), 0u);
    EXPECT_EQ(reshuffles, 0);
    EXPECT_EQ(letters, LettersOf(ZRowsWith({{0, "ATZZZZ"}, {7, "ZZZZZC"}})));
}

TEST(DealTest, WordsThatFillTheGridGetNoFiller) {
    // Six eight-letter words fill all 48 cells.
    const std::vector<std::string> words{"ABSOLUTE", "BACKWARD", "CALENDAR",
                                         "DAUGHTER", "ELEPHANT", "FESTIVAL"};
    SeededDraw draw(9);
    const std::vector<std::string> letters = Deal(words, draw);
    EXPECT_EQ(Count(letters), Count(WordLetters(words)));
    EXPECT_FALSE(AnyWordReadable(letters, words));
}

TEST(DealTest, MoreWordLettersThanCellsAreAllDealt) {
    // No level asks for it, but nothing is dropped: only the first 48 reach the board.
    const std::vector<std::string> words{"ABSOLUTE", "BACKWARD", "CALENDAR", "DAUGHTER",
                                         "ELEPHANT", "FESTIVAL", "GRATEFUL"};
    SeededDraw draw(3);
    EXPECT_EQ(Deal(words, draw).size(), 56u);
}

}  // namespace
}  // namespace wordloop::rules
