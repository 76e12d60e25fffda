/*
 * Checks that Log keeps lines, hands out unread ones once and can echo them to standard error. Log
 * is static and outlives a test, so the first case drains old lines and measures from a starting
 * count. Both cases end by turning the echo back on for whatever runs next.
 */
#include <gtest/gtest.h>

#include "platform/engine/Log.h"

namespace engine {
namespace {

TEST(DebugLogTest, KeepsEveryLineAndHandsOutOnlyNewOnes) {
    Log::SetEchoToStderr(false);
    Log::TakeNewLines();
    const std::size_t before = Log::Lines().size();
    Log::Line(" RESHUFFLE");
    Log::Line("INCORRECT PLAYER LEVEL: -3");
    EXPECT_EQ(Log::TakeNewLines(),
              (std::vector<std::string>{" RESHUFFLE", "INCORRECT PLAYER LEVEL: -3"}));
    EXPECT_TRUE(Log::TakeNewLines().empty());
    Log::Line("");
    EXPECT_EQ(Log::TakeNewLines(), std::vector<std::string>{""});
    // The empty string counts as a line: two plus one.
    ASSERT_EQ(Log::Lines().size(), before + 3);
    EXPECT_EQ(Log::Lines()[before], " RESHUFFLE");
    Log::SetEchoToStderr(true);
}

TEST(DebugLogTest, EchoesPlainLinesToStandardErrorUnlessSilenced) {
    Log::SetEchoToStderr(true);
    ::testing::internal::CaptureStderr();
    Log::Line(" RESHUFFLE");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), " RESHUFFLE\n");

    Log::SetEchoToStderr(false);
    ::testing::internal::CaptureStderr();
    Log::Line("quiet");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    // Silencing stops the echo, not the recording.
    EXPECT_EQ(Log::Lines().back(), "quiet");
    Log::SetEchoToStderr(true);
}

}  // namespace
}  // namespace engine
