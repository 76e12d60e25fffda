#include <gtest/gtest.h>

#include "platform/engine/Log.h"

namespace engine {
namespace {

TEST(DebugLogTest, KeepsEveryLineAndHandsOutOnlyNewOnes) {
    Debug::SetEchoToStderr(false);
    Debug::TakeNewLines();
    const std::size_t before = Debug::Lines().size();
    Debug::Log(" RESHUFFLE");
    Debug::Log("INCORRECT PLAYER LEVEL: -3");
    EXPECT_EQ(Debug::TakeNewLines(),
              (std::vector<std::string>{" RESHUFFLE", "INCORRECT PLAYER LEVEL: -3"}));
    EXPECT_TRUE(Debug::TakeNewLines().empty());
    Debug::Log("");
    EXPECT_EQ(Debug::TakeNewLines(), std::vector<std::string>{""});
    ASSERT_EQ(Debug::Lines().size(), before + 3);
    EXPECT_EQ(Debug::Lines()[before], " RESHUFFLE");
    Debug::SetEchoToStderr(true);
}

TEST(DebugLogTest, EchoesPlainLinesToStandardErrorUnlessSilenced) {
    Debug::SetEchoToStderr(true);
    ::testing::internal::CaptureStderr();
    Debug::Log(" RESHUFFLE");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), " RESHUFFLE\n");

    Debug::SetEchoToStderr(false);
    ::testing::internal::CaptureStderr();
    Debug::Log("quiet");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(Debug::Lines().back(), "quiet");
    Debug::SetEchoToStderr(true);
}

}  // namespace
}  // namespace engine
