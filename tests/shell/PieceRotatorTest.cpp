#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/engine/SharedRandom.h"
#include "platform/engine/Transform.h"
#include "shell/PieceRotator.h"
#include "tests/shell/ShellFixture.h"

namespace wordloop {
namespace {

using engine::SceneObject;

class PieceRotatorTest : public testing::ShellFixture {
  protected:
    // A rotator at `startAngle`; the first frame runs its first-frame call and its first tick.
    void Build(float startAngle) {
        harness.RegisterScene("Menu", [this, startAngle](engine::Scene& s) {
            SceneObject& tile = s.CreateObject("TitleTile1");
            tile.transform().SetAngle(startAngle);
            rotator = &tile.Add<PieceRotator>();
        });
        harness.Start();
    }
    float Signed() const {
        const float a = rotator->transform().angle();
        return a > 180.0f ? a - 360.0f : a;
    }

    PieceRotator* rotator = nullptr;
};

// Each of the three draws has its own bounds; a scripted value outside a draw's range throws,
// so these pin every bound exactly.
using PieceRotatorTableTest = testing::QuietFixture;

TEST_F(PieceRotatorTableTest, TargetDrawsUseTheirRanges) {
    struct Case {
        std::vector<int32_t> script;
        bool valid;
        float target;
    };
    const Case cases[] = {
        {{-15, 10, -15}, true, -15.0f},  // the lowest target
        {{-11, 14, 13}, true, 13.0f},    // the highest target
        {{-11, 10, 9}, true, 9.0f},     {{-12, 12, 0}, true, 0.0f},
        {{-16, 10, 0}, false, 0},    // low below -15
        {{-10, 10, 0}, false, 0},    // low reaches -10
        {{-15, 9, 0}, false, 0},     // high below 10
        {{-15, 15, 0}, false, 0},    // high reaches 15
        {{-11, 10, 10}, false, 0},   // result reaches high
        {{-11, 10, -12}, false, 0},  // result below low
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.script));
        engine::HeadlessHarness local;
        PieceRotator* r = nullptr;
        local.RegisterScene("Menu", [&](engine::Scene& s) {
            SceneObject& tile = s.CreateObject("TitleTile1");
            // Start short of the target, so the first tick turns rather than drawing again.
            tile.transform().SetAngle(c.target < 0.0f ? 0.0f : -1.0f);
            r = &tile.Add<PieceRotator>();
        });
        engine::SharedRandom::ScriptForTests(c.script);
        if (c.valid) {
            local.Frames(1);
            EXPECT_EQ(r->destination(), c.target);
        } else {
            EXPECT_THROW(local.Frames(1), std::out_of_range);
        }
    }
}

TEST_F(PieceRotatorTest, UnscriptedTargetsAreWholeDegreesFromMinus15To13) {
    Build(0.0f);
    harness.Frames(1);
    std::vector<bool> seen(29, false);
    for (int i = 0; i < 3000; ++i) {
        // A zero-length frame never turns, so every tick compares and most draw again.
        const float t = rotator->destination();
        ASSERT_GE(t, -15.0f);
        ASSERT_LE(t, 13.0f);
        ASSERT_EQ(t, static_cast<float>(static_cast<int>(t)));
        seen[static_cast<std::size_t>(t + 15.0f)] = true;
        rotator->transform().SetAngle(t < 0.0f ? t : t + 1.0f);  // at or past the target
        harness.Frames(1, 0.0);
    }
    for (int v = -11; v <= 9; ++v) {
        EXPECT_TRUE(seen[static_cast<std::size_t>(v + 15)]) << v;
    }
}

// One tick from a given angle and target: turn (by how much) or draw again without turning.
TEST_F(PieceRotatorTableTest, TickTurnsTowardTheTargetOrDrawsAgain) {
    struct Case {
        const char* name;
        float angle;  // as the platform holds it, 0..360
        int32_t target;
        float turn;  // degrees this tick; 0: a new target is drawn instead
    };
    const float step = 18.0f * 0.1f;
    const Case cases[] = {
        {"negative target ahead", 0.0f, -12, -step},
        {"reading 350 is -10, past target -5", 350.0f, -5, 0.0f},
        {"reading 350 is -10, below target 5", 350.0f, 5, step},
        {"at a negative target", 348.0f, -12, 0.0f},
        {"target 0 at 5", 5.0f, 0, 0.0f},
        {"target 0 at 0", 0.0f, 0, 0.0f},
        {"target 0 from -3", 357.0f, 0, step},
        {"positive target ahead", 2.0f, 9, step},
        {"positive target behind, no turning back", 12.0f, 9, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::HeadlessHarness local;
        PieceRotator* r = nullptr;
        local.RegisterScene("Menu", [&](engine::Scene& s) {
            SceneObject& tile = s.CreateObject("TitleTile1");
            tile.transform().SetAngle(c.angle);
            r = &tile.Add<PieceRotator>();
        });
        // First-frame draw gives the case's target; a redraw in the tick gives 13.
        const int32_t low = c.target < -11 ? -15 : -11;
        engine::SharedRandom::ScriptForTests({low, 14, c.target, -11, 14, 13});
        local.Frames(1, 0.1);
        const float before = c.angle > 180.0f ? c.angle - 360.0f : c.angle;
        float after = r->transform().angle();
        after = after > 180.0f ? after - 360.0f : after;
        EXPECT_NEAR(after - before, c.turn, 1e-4f);
        EXPECT_EQ(r->destination(), c.turn == 0.0f ? 13.0f : static_cast<float>(c.target));
    }
}

TEST_F(PieceRotatorTest, SwingsToMinus12At18DegreesPerSecondThenDrawsWithoutTurning) {
    Build(0.0f);
    engine::SharedRandom::ScriptForTests({-15, 10, -12, -11, 14, 7});
    const double dt = 0.1;
    harness.Frames(1, dt);  // first-frame draw, then the first turn
    EXPECT_NEAR(Signed(), -1.8f, 1e-4f);
    int turns = 1;
    while (Signed() > -12.0f && turns < 100) {
        const float before = Signed();
        harness.Frames(1, dt);
        EXPECT_NEAR(Signed() - before, -1.8f, 1e-3f);
        EXPECT_EQ(rotator->destination(), -12.0f);
        ++turns;
    }
    EXPECT_EQ(turns, 7);  // 7 x 1.8 = 12.6: the reading passed -12 by less than one turn
    const float reached = Signed();
    harness.Frames(1, dt);  // at or below the target: a new target, no turn
    EXPECT_EQ(rotator->destination(), 7.0f);
    EXPECT_FLOAT_EQ(Signed(), reached);
    harness.Frames(1, dt);  // now toward 7, upward
    EXPECT_NEAR(Signed() - reached, 1.8f, 1e-3f);
}

TEST_F(PieceRotatorTest, StepsAtItsOwnRateThroughTheAnglesOfFrameByFrameTurning) {
    // Targets -12, then 7, then -3, then 5.
    engine::SharedRandom::ScriptForTests({-15, 10, -12, -11, 14, 7, -11, 14, -3, -11, 14, 5});
    engine::Transform* model = nullptr;  // turned frame by frame, held as the platform holds it
    harness.RegisterScene("Menu", [&](engine::Scene& s) {
        SceneObject& tile = s.CreateObject("TitleTile1");
        rotator = &tile.Add<PieceRotator>();
        model = &s.CreateObject("Model").transform();
    });
    harness.Start();
    const double dt = 1.0 / 60.0;
    const float targets[] = {-12.0f, 7.0f, -3.0f, 5.0f};
    std::size_t target = 0;
    const auto modelAngle = [&] {
        const float a = model->angle();
        return a > 180.0f ? a - 360.0f : a;
    };
    const auto referenceFrame = [&] {
        const float turn = 18.0f * static_cast<float>(dt);
        const float dest = targets[target];
        const float a = modelAngle();
        if (dest < 0.0f ? a > dest : a < dest) {
            model->Rotate(dest < 0.0f ? -turn : turn);
        } else {
            ++target;
        }
    };
    int steps = 0;
    float shown = Signed();
    constexpr int kFrames = 165;  // before the last target is reached
    for (int frame = 0; frame < kFrames; ++frame) {
        harness.Frames(1, dt);
        referenceFrame();
        if (Signed() != shown) {
            ++steps;
            shown = Signed();
            // A step lands where frame-by-frame turning is at that moment.
            ASSERT_NEAR(shown, modelAngle(), 1e-3f) << "frame " << frame;
            ASSERT_EQ(rotator->destination(), targets[target]) << "frame " << frame;
        }
    }
    EXPECT_EQ(target, 3u);  // it went through the turns at both ends
    // The picture changes at the swing's own rate, not every frame.
    const double seconds = kFrames * dt;
    EXPECT_NEAR(steps, seconds * PieceRotator::kStepsPerSecond,
                0.1 * seconds * PieceRotator::kStepsPerSecond);
}

}  // namespace
}  // namespace wordloop
