// A scene built in code, run frame by frame without a window, driven like automation would.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Ui.h"
#include "platform/headless/HeadlessHarness.h"
#include "tests/engine/Probe.h"

namespace enginetest {
namespace {

using engine::App;
using engine::Button;
using engine::Clock;
using engine::FramePolicy;
using engine::HeadlessHarness;
using engine::Image;
using engine::Scene;
using engine::SceneObject;

// Counts frames and spins, like a decorative element would.
class Spinner : public engine::Component {
  public:
    void Update() override {
        ++ticks;
        // Scaled by the frame's length, so the turn depends on elapsed time and not on the frame
        // count: 60 frames of 1/60 s add up to 90 degrees.
        transform().Rotate(90.0f * Clock::frameSeconds());
    }
    int ticks = 0;
};

TEST(Harness, ASceneBuiltInCodeRunsFrameByFrame) {
    HeadlessHarness h;
    h.RegisterScene("Menu", [](Scene& s) {
        SceneObject& logo = s.CreateObject("Logo");
        logo.Add<Image>();
        logo.Add<Spinner>();
        SceneObject& play = s.CreateObject("Play");
        play.transform().SetOffset({0, -600});
        play.transform().extraSize = {400, 120};
        play.Add<Image>();
        // The handler captures nothing and reaches the engine through Engine::Get(), so it holds
        // no reference into the scene that its own click replaces.
        play.Add<Button>().onClick.Subscribe([] { engine::Engine::Get().LoadScene("Game"); });
        s.CreateObject("Quit").Add<Button>().onClick.Subscribe([] { App::RequestQuit(); });
    });
    h.RegisterScene("Game", [](Scene& s) { s.CreateObject("Board").Add<Image>(); });

    // No Start call comes first: running frames is enough to bring up Menu, the scene registered
    // first.
    h.Frames(60);
    EXPECT_EQ(Clock::frameNumber(), 60);
    EXPECT_FLOAT_EQ(Clock::frameSeconds(), 1.0f / 60.0f);
    EXPECT_EQ(h.frontEnd().presentedFrames(), 60);
    SceneObject* logo = SceneObject::FindShown("Logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->Require<Spinner>().ticks, 60);
    // The angle is a sum of 60 rounded float steps, hence a tolerance and not an exact match.
    EXPECT_NEAR(logo->transform().angle(), 90.0f, 1e-3);

    // Press where automation finds the button; the load lands after the release frame.
    const engine::Vec2 play = h.ScreenPointOf(*SceneObject::FindShown("Play"));
    // Offsets count from the canvas centre at (540, 960), so {0, -600} lands at 960 - 600 = 360.
    EXPECT_EQ(play, (engine::Vec2{540, 360}));
    EXPECT_TRUE(h.RunUntil([] { return SceneObject::FindShown("Logo") != nullptr; }, 1));
    h.Click(play);
    EXPECT_EQ(h.engine().sceneName(), "Game");
    // The same condition held before the click, so failing through 5 frames shows that Menu's
    // objects are gone.
    EXPECT_FALSE(h.RunUntil([] { return SceneObject::FindShown("Logo") != nullptr; }, 5));
    EXPECT_TRUE(h.running());
    App::RequestQuit();
    EXPECT_FALSE(h.running());
}

}  // namespace
}  // namespace enginetest
