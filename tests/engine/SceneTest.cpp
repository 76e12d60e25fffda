// Scene loads: asynchronous, at the end of the frame, keeping the objects marked to survive.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessHarness.h"
#include "tests/engine/Probe.h"

namespace enginetest {
namespace {

using engine::HeadlessHarness;
using engine::Scene;
using engine::SceneObject;

class Scenes : public ::testing::Test {
  protected:
    void SetUp() override {
        h.RegisterScene("Menu", [this](Scene& s) {
            SceneObject& music = s.CreateObject("_SoundTheme");
            auto& p = music.Add<Probe>(log, "music");
            p.onCreated = [](Probe& me) { SceneObject::KeepAcrossScenes(me.object()); };
            auto& menu = s.CreateObject("MenuRoot").Add<Probe>(log, "menu");
            menu.onUpdate = [this](Probe&) {
                if (loadRequested) {
                    return;
                }
                loadRequested = true;
                h.engine().LoadScene("Game");
                // Never inside the caller: the menu is still the scene.
                EXPECT_EQ(h.engine().sceneName(), "Menu");
                log.push_back("load requested");
            };
            // Ticks after the request in the same frame and still sees the menu.
            s.CreateObject("Late").Add<Probe>(log, "late").onUpdate = [this](Probe&) {
                if (loadRequested) {
                    EXPECT_NE(SceneObject::FindShown("MenuRoot"), nullptr);
                }
            };
        });
        h.RegisterScene("Game",
                        [this](Scene& s) { s.CreateObject("GameRoot").Add<Probe>(log, "game"); });
    }

    CallLog log;  // outlives the engine, whose teardown still writes to it
    HeadlessHarness h;
    bool loadRequested = false;
};

TEST_F(Scenes, TheFirstRegisteredSceneStarts) {
    h.Start();
    EXPECT_EQ(h.engine().sceneName(), "Menu");
}

TEST_F(Scenes, TheSwitchHappensAfterTheFrameAndKeepsTheSurvivors) {
    h.Frames(1);
    EXPECT_EQ(h.engine().sceneName(), "Game");
    EXPECT_EQ(SceneObject::FindShown("MenuRoot"), nullptr);
    EXPECT_NE(SceneObject::FindShown("GameRoot"), nullptr);
    SceneObject* music = SceneObject::FindShown("_SoundTheme");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->persistent());

    // The old scene was torn down after everything else in the frame, then the new one built.
    const int request = IndexOf(log, "load requested");
    EXPECT_LT(request, IndexOf(log, "late:Update"));
    EXPECT_LT(IndexOf(log, "late:Update"), IndexOf(log, "menu:OnDestroyed"));
    EXPECT_LT(IndexOf(log, "menu:OnDestroyed"), IndexOf(log, "game:OnCreated"));
    EXPECT_EQ(IndexOf(log, "game:Start"), -1);  // first-frame calls come with the next frame
    EXPECT_EQ(Count(log, "music:OnDestroyed"), 0);

    h.Frames(1);
    EXPECT_EQ(Count(log, "game:Start"), 1);
    // The survivor goes on ticking without being started again.
    EXPECT_EQ(Count(log, "music:Start"), 1);
    EXPECT_EQ(Count(log, "music:Update"), 2);
}

TEST_F(Scenes, LoadingAnUnknownSceneIsRefusedAtTheCall) {
    h.Start();
    EXPECT_THROW(h.engine().LoadScene("Nowhere"), std::invalid_argument);
    EXPECT_THROW(h.RegisterScene("Menu", [](Scene&) {}), std::invalid_argument);
}

}  // namespace
}  // namespace enginetest
