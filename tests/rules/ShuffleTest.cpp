/*
 * Checks the in-place shuffle that takes its numbers from a draw object. Scripted draws fix each
 * number, so the resulting order and the count of numbers taken can both be stated exactly. A
 * seeded draw then shuffles a longer list to show that elements are only rearranged.
 */
#include "rules/Shuffle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "tests/rules/ScriptedDraw.h"

namespace wordloop::rules {
namespace {

using testing::ScriptedDraw;
using testing::SeededDraw;

TEST(ShuffleTest, TakesOneNumberPerSwapPositionFromTheBack) {
    struct Case {
        std::vector<std::string> list;
        std::vector<int32_t> numbers;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{}, {}, {}},
        {{"A"}, {}, {"A"}},
        {{"A", "B"}, {0}, {"B", "A"}},
        {{"A", "B"}, {1}, {"A", "B"}},
        // n = 4: k = 1 swaps 1 and 3; n = 3: k = 2 keeps; n = 2: k = 0 swaps 0 and 1.
        {{"W", "X", "Y", "Z"}, {1, 2, 0}, {"Z", "W", "Y", "X"}},
    };
    for (const Case& c : cases) {
        ScriptedDraw draw(c.numbers);
        std::vector<std::string> list = c.list;
        Shuffle(list, draw);
        EXPECT_EQ(list, c.expected) << c.list.size() << " elements";
        // A list of n elements uses n - 1 numbers, and an empty or single-element list uses none.
        EXPECT_EQ(draw.left(), 0u) << c.list.size() << " elements";
    }
}

TEST(ShuffleTest, DrawsFromTheWholeRemainingRange) {
    // The first number for 48 cells may be 47 and the last for two may be 1: anything else in
    // the script would be refused by the draw.
    std::vector<int32_t> numbers;
    for (int32_t n = 48; n > 1; --n) {
        // n - 1 is the largest number allowed at each step and swaps a position with itself.
        numbers.push_back(n - 1);
    }
    ScriptedDraw draw(numbers);
    std::vector<int> list(48);
    Shuffle(list, draw);
    EXPECT_EQ(draw.taken(), 47u);
}

TEST(ShuffleTest, TakesAnyIndexableList) {
    // Three elements need only two numbers: 0 turns XYZ into ZYX, then 0 gives YZX.
    ScriptedDraw three({0, 0, 0});
    std::array<char, 3> letters = {'X', 'Y', 'Z'};
    Shuffle(letters, three);
    EXPECT_EQ(letters, (std::array<char, 3>{'Y', 'Z', 'X'}));

    ScriptedDraw one({0});
    // Indexing a vector<bool> yields a proxy object, not a bool&, so the swap must work without
    // real references.
    std::vector<bool> flags = {true, false};
    Shuffle(flags, one);
    EXPECT_EQ(flags, (std::vector<bool>{false, true}));
}

TEST(ShuffleTest, KeepsTheElements) {
    std::vector<std::string> list;
    for (char c = 'A'; c <= 'Z'; ++c) {
        list.emplace_back(1, c);
    }
    SeededDraw draw(17);
    std::vector<std::string> shuffled = list;
    Shuffle(shuffled, draw);
    // The fixed seed makes this repeatable; a random one could by chance leave the order
    // unchanged.
    EXPECT_NE(shuffled, list);
    // The list was built in sorted order, so sorting restores it unless a letter was lost or
    // doubled.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, list);
}

}  // namespace
}  // namespace wordloop::rules
