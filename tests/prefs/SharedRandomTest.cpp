/*
 * Checks SharedRandom::Range, which draws from min up to but not including max, and the script
 * that tests can put in front of the random draws. Scripted values are used in order, one per
 * draw, and must fit the range asked for. The script is static state, so the fixture resets it
 * after each test.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <stdexcept>

#include "platform/engine/SharedRandom.h"

namespace engine {
namespace {

class SharedRandomTest : public ::testing::Test {
  protected:
    // Runs after a failed assertion too, so unread scripted values do not leak into the next test.
    void TearDown() override { SharedRandom::ScriptForTests({}); }
};

TEST_F(SharedRandomTest, DrawsStayInTheRangeAndReachEveryValue) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    struct Case {
        int32_t min;
        int32_t max;
    };
    const Case cases[] = {{0, 1}, {0, 5}, {-3, 3}, {kMax - 2, kMax}, {kMin, kMin + 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        std::set<int32_t> seen;
        // The widest case has six values, -3 to 2, so 2000 draws practically cannot miss one.
        for (int i = 0; i < 2000; ++i) {
            const int32_t value = SharedRandom::Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
            seen.insert(value);
        }
        // Subtracts in 64 bits; for -3 and 3 this expects 6 distinct values.
        EXPECT_EQ(static_cast<int64_t>(seen.size()), int64_t{c.max} - c.min);
    }
    // The widest range spans more than int32 can hold as a difference.
    for (int i = 0; i < 1000; ++i) {
        // The difference here is 4294967295, about twice what int32_t holds.
        EXPECT_LT(SharedRandom::Range(kMin, kMax), kMax);
    }
}

TEST_F(SharedRandomTest, AnEmptyRangeGivesItsLowerBound) {
    EXPECT_EQ(SharedRandom::Range(4, 4), 4);
    // A maximum below the minimum counts as empty too.
    EXPECT_EQ(SharedRandom::Range(4, -10), 4);
    SharedRandom::ScriptForTests({7});
    EXPECT_EQ(SharedRandom::Range(2, 2), 2);  // takes nothing from the script
    EXPECT_EQ(SharedRandom::Range(0, 10), 7);
}

TEST_F(SharedRandomTest, ScriptedValuesComeFirstThenDrawsAreRandomAgain) {
    SharedRandom::ScriptForTests({3, -1, 0});
    EXPECT_EQ(SharedRandom::Range(0, 10), 3);
    EXPECT_EQ(SharedRandom::Range(-5, 5), -1);
    EXPECT_EQ(SharedRandom::Range(0, 1), 0);
    for (int i = 0; i < 100; ++i) {
        const int32_t value = SharedRandom::Range(10, 20);
        EXPECT_GE(value, 10);
        EXPECT_LT(value, 20);
    }
}

TEST_F(SharedRandomTest, AScriptedValueOutsideTheRangeThrowsAndStaysQueued) {
    SharedRandom::ScriptForTests({12});
    EXPECT_THROW(SharedRandom::Range(0, 10), std::out_of_range);
    // 12 was refused for 0 to 10 but not dropped, so the wider range receives it.
    EXPECT_EQ(SharedRandom::Range(0, 20), 12);
}

}  // namespace
}  // namespace engine
