#pragma once
// The game's real scenes on the headless front end, for checks of what the desktop adds.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/AutomationScene.h"
#include "app/CliApp.h"
#include "gameplay/Main.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/headless/HeadlessHarness.h"
#include "tests/rules/BoardRows.h"

namespace wordloop::desktop_test {

class SceneFixture : public ::testing::Test {
  protected:
    SceneFixture() {
        engine::Log::SetEchoToStderr(false);
        AssembleWordloop(harness.engine());
        harness.Start();
        harness.Frames(2);
    }
    ~SceneFixture() override { Main::SetDealOverrideForTests({}); }

    // Every level set-up from now on deals `words` on these rows of letters, row 0 first.
    static void ForceDeal(std::vector<std::string> words, const rules::testing::Rows& rows) {
        Main::SetDealOverrideForTests(
            [words = std::move(words), letters = rules::testing::LettersOf(rows)](
                int32_t) -> std::optional<Main::ForcedDeal> {
                return Main::ForcedDeal{words, letters};
            });
    }
    // A level whose word no single move can spell, for tests whose move must find nothing:
    // CAT's letters lie in three different rows and columns, among letters of no word, and
    // the letters of each row differ.
    static void DealAWordNoMoveSpells() {
        ForceDeal({"CAT"},
                  {"CBDEFG", "HIJKLM", "NOPQRS", "UVWXYZ", "BDEAFG", "HIJKLM", "NOPQRS", "UVWXYT"});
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
