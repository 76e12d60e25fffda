/*
 * Checks that a RandomSource hands out numbers from 0 up to, but not including, the given bound,
 * whether they come from its generator or from a fixed script. Each test builds its own sources,
 * so no seed, script or count carries over. Consumed() is the shared measure: it grows by one per
 * number handed out and stays put when Next throws.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "content/RandomSource.h"

namespace wordloop {
namespace {

TEST(RandomSourceTest, StaysInRangeAndCountsEveryNumber) {
    RandomSource rnd;
    for (const int32_t n : {1, 2, 3, 40, 158, INT32_MAX}) {
        for (int i = 0; i < 200; ++i) {
            const int32_t x = rnd.Next(n);
            ASSERT_GE(x, 0);
            ASSERT_LT(x, n);
        }
    }
    // A bound of 1 leaves only the answer 0, yet those draws count too.
    EXPECT_EQ(rnd.Consumed(), 6u * 200u);
}

TEST(RandomSourceTest, EmptyRangeIsAnError) {
    RandomSource rnd;
    for (const int32_t n : {0, -1, INT32_MIN}) {
        EXPECT_THROW(rnd.Next(n), std::out_of_range) << n;
    }
    EXPECT_EQ(rnd.Consumed(), 0u);
}

TEST(RandomSourceTest, HasNoModuloBias) {
    // With n = 1.5 * 2^30, reducing a 32-bit number modulo n would put 3/4 of the results
    // below 2^30 instead of 2/3.
    RandomSource rnd;
    rnd.SeedForTests(7);
    constexpr int32_t n = 0x60000000;
    int low = 0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        low += rnd.Next(n) < 0x40000000 ? 1 : 0;
    }
    // The tolerance accepts about 0.637 to 0.697, so a biased 0.75 fails, while one standard
    // deviation over 20000 draws is only about 0.0033.
    EXPECT_NEAR(static_cast<double>(low) / kDraws, 2.0 / 3.0, 0.03);
}

TEST(RandomSourceTest, SameSeedSameNumbers) {
    RandomSource a;
    RandomSource b;
    a.SeedForTests(42);
    b.SeedForTests(42);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.Next(1000), b.Next(1000));
    }
}

TEST(RandomSourceTest, ScriptGivesItsNumbersInOrder) {
    RandomSource rnd;
    rnd.ScriptForTests({3, 0, 39});
    EXPECT_EQ(rnd.Next(40), 3);
    EXPECT_EQ(rnd.ScriptLeftForTests(), 2u);
    EXPECT_EQ(rnd.Next(1), 0);
    EXPECT_EQ(rnd.Next(40), 39);
    EXPECT_EQ(rnd.Consumed(), 3u);
}

TEST(RandomSourceTest, ScriptNumberOutsideTheRangeIsAnError) {
    RandomSource rnd;
    rnd.ScriptForTests({5, -1, 4});
    EXPECT_THROW(rnd.Next(5), std::out_of_range);
    EXPECT_EQ(rnd.Consumed(), 0u);
    // The refused 5 was not taken from the script, so a wider bound still gets it; the -1 behind
    // it then fails.
    EXPECT_EQ(rnd.Next(6), 5);
    EXPECT_THROW(rnd.Next(6), std::out_of_range);
}

TEST(RandomSourceTest, ExhaustedScriptThrowsOrFallsBack) {
    RandomSource strict;
    strict.ScriptForTests({1});
    strict.Next(2);
    // Without a second argument, a used-up script throws instead of turning to the generator.
    EXPECT_THROW(strict.Next(2), std::logic_error);

    RandomSource lenient;
    lenient.ScriptForTests({1}, RandomSource::WhenScriptEnds::UseGenerator);
    EXPECT_EQ(lenient.Next(2), 1);
    const int32_t x = lenient.Next(10);
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 10);
    EXPECT_EQ(lenient.Consumed(), 2u);
}

TEST(RandomSourceTest, StoppingTheScriptReturnsToTheGenerator) {
    RandomSource rnd;
    rnd.ScriptForTests({});
    rnd.StopScriptForTests();
    EXPECT_NO_THROW(rnd.Next(3));
}

}  // namespace
}  // namespace wordloop
