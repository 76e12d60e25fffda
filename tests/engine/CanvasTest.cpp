// The canvas's shape follows the screen's: portrait, or landscape where that draws larger.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrontEnd.h"
#include "platform/headless/HeadlessHarness.h"

namespace enginetest {
namespace {

using engine::CanvasFit;
using engine::kLandscapeCanvas;
using engine::kPortraitCanvas;
using engine::Vec2;

TEST(CanvasTest, TheScreenChoosesTheCanvasThatDrawsLarger) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vec2 screen;
        Vec2 canvas;
    };
    const Case cases[] = {
        {{390, 844}, kPortraitCanvas},     // a phone upright
        {{844, 390}, kLandscapeCanvas},    // ... turned sideways
        {{1080, 1920}, kPortraitCanvas},   // the headless screen
        {{1920, 1080}, kLandscapeCanvas},  // a wide monitor
        {{1280, 1024}, kPortraitCanvas},   // both draw at the same scale: portrait stays
        {{1080, 1080}, kPortraitCanvas},   // square: portrait at 0.5625, landscape at 0.45
        {{0, 0}, kPortraitCanvas},         // a minimised window
        {{kNaN, 500}, kPortraitCanvas},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
        EXPECT_EQ(engine::CanvasFor(c.screen), c.canvas);
        EXPECT_EQ(CanvasFit::For(c.screen.x, c.screen.y).canvas, c.canvas);
    }
}

TEST(CanvasTest, TheLandscapeCanvasFillsTheHeightAndLetterboxesTheWidth) {
    const CanvasFit fit = CanvasFit::For(844, 390);
    EXPECT_FLOAT_EQ(fit.scale, 390.0f / kLandscapeCanvas.y);
    EXPECT_NEAR(fit.offsetY, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(fit.offsetX, (844.0f - kLandscapeCanvas.x * fit.scale) / 2);
    EXPECT_NEAR(fit.CanvasToScreen({kLandscapeCanvas.x, kLandscapeCanvas.y}).x,
                844.0f - fit.offsetX, 1e-3f);
}

// Each frame takes the shape of the screen it is drawn for: a stretched root object spans the
// canvas in use, and rectangles count y down from that canvas's top.
TEST(CanvasTest, AFrameFollowsTheScreenTurned) {
    engine::HeadlessHarness harness;
    harness.RegisterScene("Turn", [](engine::Scene& scene) {
        scene.CreateObject("Full").transform().Stretch();
        engine::SceneObject& corner = scene.CreateObject("Corner");
        corner.transform().PinTo({0, 1});
        corner.transform().origin = {0, 1};
        corner.transform().extraSize = {100, 50};
    });
    harness.Frames(1);
    for (const Vec2 canvas : {kLandscapeCanvas, kPortraitCanvas, kLandscapeCanvas}) {
        harness.frontEnd().SetScreenSize(canvas == kLandscapeCanvas ? Vec2{844, 390}
                                                                    : Vec2{390, 844});
        harness.Frames(1);
        EXPECT_EQ(engine::CurrentCanvas(), canvas);
        EXPECT_EQ(engine::CanvasIsLandscape(), canvas == kLandscapeCanvas);
        const auto full = engine::Engine::RectOf(*engine::SceneObject::FindShown("Full"));
        EXPECT_EQ(full.w, canvas.x);
        EXPECT_EQ(full.h, canvas.y);
        const auto corner = engine::Engine::RectOf(*engine::SceneObject::FindShown("Corner"));
        EXPECT_EQ(corner.x, 0.0f);
        EXPECT_EQ(corner.y, 0.0f);  // at the top whatever the canvas's height
    }
}

}  // namespace
}  // namespace enginetest
