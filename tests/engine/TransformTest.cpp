// Rectangle placement through spans, origins, scale and rotation; angle normalisation; the
// canvas's fit on a screen.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/FrontEnd.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace enginetest {
namespace {

using engine::CanvasFit;
using engine::SceneObject;
using engine::Transform;
using engine::Vec2;

// Absolute tolerance, used for canvas units and for degrees alike. Floats near 1880 lie about
// 0.0001 apart, so this allows a few rounding steps.
constexpr float kTol = 1e-3f;

// A failure is reported at these lines and not at the caller's, so the loops name their case with
// SCOPED_TRACE.
void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTol);
    EXPECT_NEAR(actual.y, expected.y, kTol);
}

// The canvas is 1080 by 1920 with y running upwards. The size is the span's share of the parent
// plus extraSize, as in 1080 - 40 = 1040. The position places the origin point, not the centre: in
// the top-left case the origin lands at (10, 1900), and half of 200 by 100 from there gives the
// centre (110, 1850).
struct Placement {
    const char* name;
    Vec2 spanFrom, spanTo, origin, extraSize, position;
    Vec2 expectSize, expectCenter;
};

TEST(TransformGeometry, SpansOriginsAndSizesOnTheCanvas) {
    const Placement cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 100},
         {0, 0},
         {100, 100},
         {540, 960}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-40, -40},
         {0, 0},
         {1040, 1880},
         {540, 960}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {200, 100}, {10, -20}, {200, 100}, {110, 1850}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 300}, {0, 50}, {1080, 300}, {540, 200}},
    };
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.name);
        // A scene works here without an engine, and an object at its root is placed against the
        // whole canvas.
        engine::Scene scene("S");
        Transform& rt = scene.CreateObject("R").transform();
        rt.spanFrom = c.spanFrom;
        rt.spanTo = c.spanTo;
        rt.origin = c.origin;
        rt.extraSize = c.extraSize;
        rt.SetOffset(c.position);
        ExpectNear(rt.Size(), c.expectSize);
        ExpectNear(rt.WorldGeometry().center, c.expectCenter);
    }
}

TEST(TransformGeometry, ChildrenFollowTheirParentsPlaceScaleAndRotation) {
    engine::Scene scene("S");
    SceneObject& parent = scene.CreateObject("P");
    parent.transform().extraSize = {400, 400};
    SceneObject& child = parent.CreateChild("C");
    Transform& c = child.transform();
    c.PinTo({1, 0});  // the parent's lower-right corner
    c.extraSize = {50, 50};
    // The parent spans 200 each way from (540, 960), so its corner is at (740, 760), and the
    // child's centre lands on the corner itself.
    ExpectNear(c.WorldGeometry().center, {740, 760});

    c.PinTo({0.5f, 0.5f});
    c.SetOffset({100, 0});
    parent.transform().scale = {2, 2};
    // The parent's scale applies to the child's offset as well as its size: 100 becomes 200,
    // giving x = 540 + 200, and 50 becomes 100.
    ExpectNear(c.WorldGeometry().center, {740, 960});
    ExpectNear(c.WorldGeometry().size, {100, 100});

    // The scale goes back to 1 so that only the turn shows. Positive angles turn counterclockwise,
    // which carries the offset (100, 0) to (0, 100).
    parent.transform().scale = {1, 1};
    parent.transform().SetAngle(90);
    ExpectNear(c.WorldGeometry().center, {540, 1060});
    EXPECT_NEAR(c.WorldGeometry().angle, 90.0f, kTol);
}

TEST(TransformGeometry, ContainsRespectsRotation) {
    engine::Scene scene("S");
    Transform& bar = scene.CreateObject("Bar").transform();
    bar.extraSize = {400, 20};
    EXPECT_TRUE(bar.Contains({700, 960}));
    EXPECT_FALSE(bar.Contains({540, 1100}));
    bar.SetAngle(90);  // now standing upright
    EXPECT_FALSE(bar.Contains({700, 960}));
    EXPECT_TRUE(bar.Contains({540, 1100}));
    bar.SetAngle(45);
    // This point lies about 141 along the turned bar, within its half length of 200. The next one
    // lies 141 across it, far beyond the half height of 10. Turning the wrong way would swap the
    // two results.
    EXPECT_TRUE(bar.Contains({540 + 100, 960 + 100}));
    EXPECT_FALSE(bar.Contains({540 + 100, 960 - 100}));
}

TEST(TransformAngle, ReadsBackInZeroTo360) {
    struct Case {
        float set;
        float expect;
    };
    const Case cases[] = {{0, 0},
                          {350, 350},
                          {-10, 350},
                          {370, 10},
                          {720, 0},
                          {-720, 0},
                          {359.5f, 359.5f},
                          {std::numeric_limits<float>::quiet_NaN(), 0},
                          {std::numeric_limits<float>::infinity(), 0}};
    engine::Scene scene("S");
    Transform& rt = scene.CreateObject("R").transform();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        rt.SetAngle(c.set);
        EXPECT_FLOAT_EQ(rt.angle(), c.expect);
    }
    rt.SetAngle(-1e-6f);  // rounds to 360 in float, which must read as 0
    EXPECT_GE(rt.angle(), 0.0f);
    EXPECT_LT(rt.angle(), 360.0f);

    rt.SetAngle(350);
    rt.Rotate(20);
    EXPECT_FLOAT_EQ(rt.angle(), 10);
    // Continues from 10, so the sum is -5 and must wrap upwards to 355.
    rt.Rotate(-15);
    EXPECT_FLOAT_EQ(rt.angle(), 355);
}

TEST(CanvasFitTest, ScalesUniformlyAndLetterboxesCentred) {
    struct Case {
        float w, h;
        float scale, offsetX, offsetY;
    };
    // The scale is the smaller of w / 1080 and h / 1920, and the space left over is split evenly:
    // 2160 by 1920 gives min(2, 1) = 1 and an x offset of (2160 - 1080) / 2 = 540.
    const Case cases[] = {
        {1080, 1920, 1, 0, 0},   {540, 960, 0.5f, 0, 0}, {2160, 1920, 1, 540, 0},
        {1080, 2400, 1, 0, 240}, {0, 0, 1, 0, 0},  // degenerate: identity
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const CanvasFit fit = CanvasFit::For(c.w, c.h);
        EXPECT_FLOAT_EQ(fit.scale, c.scale);
        EXPECT_FLOAT_EQ(fit.offsetX, c.offsetX);
        EXPECT_FLOAT_EQ(fit.offsetY, c.offsetY);
        // Shows only that the two mappings undo each other. The empty screen passes too because
        // its scale is 1; a scale of 0 could not be undone.
        ExpectNear(fit.ScreenToCanvas(fit.CanvasToScreen({100, 200})), {100, 200});
    }
}

}  // namespace
}  // namespace enginetest
