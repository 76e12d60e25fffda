#include "platform/web/FramePacer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::web {
namespace {

struct Display {
    const char* name;
    double hz;
    int targetFps;
    double expectedFps;  // what the game should get on average
};

class FramePacerDisplays : public testing::TestWithParam<Display> {};

// Ten seconds of animation-frame callbacks at the display's rate, with the small jitter real
// time stamps have.
TEST_P(FramePacerDisplays, RunsAtTheCappedRateAndAccountsForAllTime) {
    const Display d = GetParam();
    FramePacer pacer;
    const double period = 1000.0 / d.hz;
    const double seconds = 10.0;
    int frames = 0;
    double gameTime = 0.0;
    double firstFrameMs = -1.0;
    double lastFrameMs = 0.0;
    for (int i = 0; i * period < seconds * 1000.0; ++i) {
        const double jitter = (i % 3 - 1) * 0.3;
        const double now = 1000.0 + i * period + jitter;
        if (const auto dt = pacer.Tick(now, d.targetFps)) {
            if (firstFrameMs < 0) {
                firstFrameMs = now;
            } else {
                gameTime += *dt;
            }
            lastFrameMs = now;
            ++frames;
        }
    }
    EXPECT_LE(frames, d.expectedFps * seconds + 1) << d.name;
    EXPECT_GE(frames, d.expectedFps * seconds * 0.97) << d.name;
    // Game time follows real time between the first and the last frame.
    EXPECT_NEAR(gameTime, (lastFrameMs - firstFrameMs) / 1000.0, 1e-6) << d.name;
}

INSTANTIATE_TEST_SUITE_P(
    Rates, FramePacerDisplays,
    testing::Values(Display{"60Hz", 60, 60, 60}, Display{"90Hz", 90, 60, 60},
                    Display{"120Hz", 120, 60, 60}, Display{"144Hz", 144, 60, 60},
                    Display{"240Hz", 240, 60, 60}, Display{"30Hz", 30, 60, 30},
                    Display{"noTarget", 120, -1, 60}, Display{"targetAbove60", 120, 144, 60},
                    Display{"target30", 60, 30, 30}),
    [](const testing::TestParamInfo<Display>& info) { return std::string(info.param.name); });

TEST(FramePacer, FirstCallbackRunsAFrameOfOneInterval) {
    FramePacer pacer;
    const auto dt = pacer.Tick(5000.0, 60);
    ASSERT_TRUE(dt.has_value());
    EXPECT_NEAR(*dt, 1.0 / 60.0, 1e-9);
}

TEST(FramePacer, ALongStallCountsAsTheLongestFrameWithoutABurstAfterwards) {
    FramePacer pacer;
    const double period = 1000.0 / 60.0;
    double now = 0.0;
    ASSERT_TRUE(pacer.Tick(now, 60));
    now += period;
    ASSERT_TRUE(pacer.Tick(now, 60));
    now += 5000.0;  // a background tab gets no callbacks
    const auto back = pacer.Tick(now, 60);
    ASSERT_TRUE(back.has_value());
    EXPECT_DOUBLE_EQ(*back, FramePacer::kMaxFrameSeconds);
    // A 120 Hz display afterwards: half its callbacks run, not every one to catch up.
    int frames = 0;
    for (int i = 1; i <= 12; ++i) {
        frames += pacer.Tick(now + i * period / 2, 60).has_value() ? 1 : 0;
    }
    EXPECT_EQ(frames, 6);
}

}  // namespace
}  // namespace engine::web
