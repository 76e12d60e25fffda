/*
 * Checks frame pacing with made-up clock times, so nothing here really sleeps. BeginFrame takes
 * the current time and returns the frame's duration, one 60 Hz period for the first frame;
 * SleepAfterFrame then takes the time after the work and the target rate, and returns how long to
 * rest.
 */
#include "platform/sdl/FramePacer.h"

#include <gtest/gtest.h>

namespace {

using engine::sdl::FramePacer;

constexpr double kPeriod = 1.0 / 60.0;

TEST(FramePacer, SpacesFramesEvenlyAtTheTarget) {
    FramePacer pacer;
    EXPECT_DOUBLE_EQ(pacer.BeginFrame(10.0), kPeriod);
    // 4 ms of work: sleep the rest of the frame.
    EXPECT_NEAR(pacer.SleepAfterFrame(10.004, 60), kPeriod - 0.004, 1e-9);
    EXPECT_NEAR(pacer.BeginFrame(10.0 + kPeriod), kPeriod, 1e-9);
    EXPECT_NEAR(pacer.SleepAfterFrame(10.0 + kPeriod + 0.001, 60), kPeriod - 0.001, 1e-9);
}

TEST(FramePacer, AShortOverrunIsMadeUpByTheNextFrame) {
    FramePacer pacer;
    pacer.BeginFrame(0.0);
    EXPECT_EQ(pacer.SleepAfterFrame(0.02, 60), 0.0);  // 3 ms late
    pacer.BeginFrame(0.02);
    // The deadline stays on the first frame's schedule: 2/60 is 0.0333, so the rest is about
    // 0.0123 s, where counting from 0.02 would give 0.0157.
    EXPECT_NEAR(pacer.SleepAfterFrame(0.021, 60), 2 * kPeriod - 0.021, 1e-9);
}

TEST(FramePacer, AStallStartsANewScheduleInsteadOfABurst) {
    FramePacer pacer;
    pacer.BeginFrame(0.0);
    EXPECT_EQ(pacer.SleepAfterFrame(0.5, 60), 0.0);
    pacer.BeginFrame(0.5);
    // Back to the normal rhythm from the stall on, not thirty frames in a row.
    EXPECT_NEAR(pacer.SleepAfterFrame(0.501, 60), kPeriod - 0.001, 1e-9);
}

TEST(FramePacer, FrameDurationsAreCapped) {
    FramePacer pacer;
    pacer.BeginFrame(0.0);
    EXPECT_DOUBLE_EQ(pacer.BeginFrame(5.0), FramePacer::kMaxFrameSeconds);
    EXPECT_DOUBLE_EQ(pacer.BeginFrame(4.0), 0.0) << "a clock going back gives no negative time";
}

TEST(FramePacer, FollowsTheTargetAndDefaultsTo60) {
    // Zero and negative rates fall back to 60. No time passes after BeginFrame, so the rest is the
    // whole period.
    for (const auto& [fps, period] : {std::pair{30, 1.0 / 30}, std::pair{0, kPeriod},
                                      std::pair{-1, kPeriod}, std::pair{120, 1.0 / 120}}) {
        FramePacer pacer;
        pacer.BeginFrame(0.0);
        EXPECT_NEAR(pacer.SleepAfterFrame(0.0, fps), period, 1e-9) << fps;
    }
}

}  // namespace
