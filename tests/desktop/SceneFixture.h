#pragma once
// The game's real scenes on the headless front end, for checks of what the desktop adds.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/AutomationScene.h"
#include "app/CliApp.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/headless/HeadlessHarness.h"

namespace wordloop::desktop_test {

class SceneFixture : public ::testing::Test {
  protected:
    SceneFixture() {
        engine::Log::SetEchoToStderr(false);
        AssembleWordloop(harness.engine());
        harness.Start();
        harness.Frames(2);
    }

    engine::SceneObject& Get(const std::string& name) {
        engine::SceneObject* o = automation::FindInScene(harness.engine(), name);
        if (o == nullptr) {
            throw std::runtime_error("no object " + name);
        }
        return *o;
    }
    bool Shown(const std::string& panelObject) {
        return Get(panelObject).Require<engine::Panel>().shown();
    }
    void Tap(const std::string& name) {
        engine::SceneObject* object = automation::FindTopmostShown(harness.engine(), name);
        ASSERT_NE(object, nullptr) << name;
        harness.Click(harness.ScreenPointOf(*object));
        harness.Frames(30);  // panels finish sliding
    }
    // From the menu into the game, tutorial still up.
    void EnterGame() {
        Tap("PlayButton");
        harness.Frames(2);
        ASSERT_EQ(harness.engine().sceneName(), "Game");
    }

    engine::HeadlessHarness harness;
};

}  // namespace wordloop::desktop_test
