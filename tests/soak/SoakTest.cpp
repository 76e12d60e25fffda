// The short soak: the same session as scripts/soak, scaled down to run with every test.
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "tests/player/AutoPlayer.h"
#include "tests/player/TempDir.h"
#include "tests/soak/Soak.h"

namespace wordloop::player {
namespace {

// GCC defines the macro, clang answers __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define WL_ADDRESS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WL_ADDRESS_SANITIZED 1
#endif
#endif

#ifdef WL_ADDRESS_SANITIZED
constexpr bool kMemoryIsMeasurable = false;  // the sanitizer's quarantine holds freed memory
#else
constexpr bool kMemoryIsMeasurable = true;
#endif

// What a steady session may still add after its warm-up (allocator and store caches settling).
constexpr int64_t kGrowthBound = 4 << 20;

TEST(SoakTest, RestartsNextsAndRandomDragsKeepEveryInvariant) {
    TempDir dir("soak");
    engine::Log::SetEchoToStderr(false);
    SoakPlan plan;
    plan.lastLevel = 20;
    plan.setUps = 200;
    plan.moves = 1500;
    plan.sampleEvery = 10;
    plan.prefsPath = dir.File("prefs.sqlite3");
    SoakReport report;
    try {
        report = RunSoak(plan);
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    engine::Log::SetEchoToStderr(true);
    std::printf("%s\n", report.Summary().c_str());
    EXPECT_GE(report.setUps, plan.setUps);
    EXPECT_GE(report.moves, plan.moves);
    EXPECT_GE(report.levelsCompleted, plan.lastLevel);
    if (kMemoryIsMeasurable) {
        EXPECT_LE(report.GrowthBytes(), kGrowthBound) << report.Summary();
    }
}

}  // namespace
}  // namespace wordloop::player
