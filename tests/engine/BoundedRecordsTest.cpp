// What a long run keeps of its sounds and log: a window of the latest, counted in items, so
// memory does not grow with the length of the run.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Audio.h"
#include "platform/engine/Log.h"
#include "platform/headless/HeadlessMixer.h"

namespace enginetest {
namespace {

using engine::HeadlessMixer;
using engine::Log;

std::shared_ptr<const engine::Sound> Clip(const std::string& name) {
    auto clip = std::make_shared<engine::Sound>();
    clip->name = name;
    return clip;
}

TEST(BoundedRecordsTest, TheMixerKeepsAWindowOfPlaysAndCountsThemAll) {
    HeadlessMixer mixer;
    constexpr std::size_t kPlays = 20 * HeadlessMixer::kKeptPlays;
    for (std::size_t i = 0; i < kPlays; ++i) {
        mixer.PlayOnce(1, Clip(i % 2 == 0 ? "slide" : "win"), 0.5f);
        mixer.Release(100 + static_cast<uint32_t>(i));
        ASSERT_LE(mixer.plays().size(), 2 * HeadlessMixer::kKeptPlays);
        ASSERT_LE(mixer.released().size(), 2 * HeadlessMixer::kKeptPlays);
    }
    EXPECT_GE(mixer.plays().size(), HeadlessMixer::kKeptPlays);
    EXPECT_EQ(mixer.plays().back().clip, "win");
    EXPECT_EQ(mixer.released().back(), 100 + kPlays - 1);
    EXPECT_EQ(mixer.PlayCount("slide"), static_cast<int>(kPlays / 2));

    // Never taken: only the latest are handed out, the last one last.
    const auto untaken = mixer.TakeOneShots();
    EXPECT_EQ(untaken.size(), HeadlessMixer::kKeptPlays);
    EXPECT_EQ(untaken.back(), "win");
    // Taken between plays, as the automation does per dump: every one arrives once.
    mixer.PlayOnce(1, Clip("slide"), 0.5f);
    mixer.Play(2, Clip("theme"), 0.5f, true);  // a main voice is not a one-shot
    EXPECT_EQ(mixer.TakeOneShots(), std::vector<std::string>{"slide"});
    EXPECT_TRUE(mixer.TakeOneShots().empty());
}

TEST(BoundedRecordsTest, TheDebugLogKeepsAWindowAndHandsOutWhatIsNewInIt) {
    Log::SetEchoToStderr(false);
    Log::TakeNewLines();
    constexpr std::size_t kLines = 20 * Log::kKeptLines;
    for (std::size_t i = 0; i < kLines; ++i) {
        Log::Line("line " + std::to_string(i));
        ASSERT_LE(Log::Lines().size(), 2 * Log::kKeptLines);
    }
    EXPECT_EQ(Log::Lines().back(), "line " + std::to_string(kLines - 1));

    // Never taken: at most the window, ending with the latest line.
    const auto untaken = Log::TakeNewLines();
    EXPECT_GE(untaken.size(), Log::kKeptLines);
    EXPECT_LE(untaken.size(), 2 * Log::kKeptLines);
    EXPECT_EQ(untaken.back(), "line " + std::to_string(kLines - 1));

    // Taken after every few lines, across many trims of the window: none is lost or repeated.
    std::size_t handedOut = 0;
    for (std::size_t i = 0; i < 5 * Log::kKeptLines; ++i) {
        Log::Line("more " + std::to_string(i));
        if (i % 7 == 6) {
            for (const std::string& line : Log::TakeNewLines()) {
                ASSERT_EQ(line, "more " + std::to_string(handedOut));
                ++handedOut;
            }
        }
    }
    for (const std::string& line : Log::TakeNewLines()) {
        ASSERT_EQ(line, "more " + std::to_string(handedOut));
        ++handedOut;
    }
    EXPECT_EQ(handedOut, 5 * Log::kKeptLines);
    Log::SetEchoToStderr(true);
}

}  // namespace
}  // namespace enginetest
