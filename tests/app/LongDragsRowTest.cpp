/*
 * Checks the long-drags switch in the menu's settings panel, both what it stores and where it
 * stands. The fixture builds the menu scene on a headless harness, opens the panel with a tap and
 * leaves it open for the test. Parts are looked up by name among the objects shown, then the
 * switch's text is compared with the stored preference, or the parts' canvas rectangles with each
 * other.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "app/AutomationScene.h"
#include "app/MenuScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Ui.h"
#include "platform/headless/HeadlessHarness.h"
#include "services/LongDrags.h"

namespace wordloop {
namespace {

using engine::SceneObject;
using Rect = engine::Engine::CanvasRect;

class LongDragsRowTest : public ::testing::Test {
  protected:
    LongDragsRowTest() {
        engine::Log::SetEchoToStderr(false);
        harness.RegisterScene(kMenuSceneName, BuildMenuScene);
        harness.Frames(1);
        Tap("SettingsButton");
        // Thirty frames, half a second at 60 a second, let the panel open before anything in it is
        // tapped or measured.
        harness.Frames(30);
    }
    SceneObject& Shown(const char* name) {
        SceneObject* o = automation::FindTopmostShown(harness.engine(), name);
        // Thrown rather than asserted, since the function must return a reference and has none to
        // give; GoogleTest reports the exception as a failure.
        if (o == nullptr) {
            throw std::runtime_error(std::string("nothing shown named ") + name);
        }
        return *o;
    }
    void Tap(const char* name) { harness.Click(harness.ScreenPointOf(Shown(name))); }
    std::string SwitchText() {
        return Shown("LongDragsButton").FindHereOrFirstChild<engine::Text>()->text;
    }
    std::optional<std::string> Stored() {
        // Empty when nothing is stored, which keeps a setting never touched apart from one stored
        // as off.
        return harness.engine().prefs().GetText(LongDrags::kTable, LongDrags::kKey);
    }
    Rect RectOf(const char* name) { return engine::Engine::RectOf(Shown(name)); }

    engine::HeadlessHarness harness;
};

// The switch starts off with nothing stored, and each tap turns the stored setting over.
TEST_F(LongDragsRowTest, EachTapTurnsTheStoredSettingOver) {
    EXPECT_EQ(SwitchText(), "OFF");
    EXPECT_EQ(Stored(), std::nullopt);
    Tap("LongDragsButton");
    EXPECT_EQ(SwitchText(), "ON");
    EXPECT_EQ(Stored(), "on");
    EXPECT_TRUE(LongDrags::IsOn());
    Tap("LongDragsButton");
    EXPECT_EQ(SwitchText(), "OFF");
    EXPECT_EQ(Stored(), "off");
}

// The row sits in the card between the sliders and Close, its switch a thumb's size on a phone
// 390 px wide, nothing of the panel over anything else.
TEST_F(LongDragsRowTest, TheRowFitsTheSettingsCardAThumbTall) {
    const Rect card = RectOf("SettingsCard");
    const char* const rows[] = {"SettingsTitle",   "MusicSlider",      "SoundSlider",
                                "LongDragsButton", "LongDragsCaption", "SettingsCloseButton"};
    const auto inside = [&card](const Rect& r) {
        return r.x >= card.x && r.y >= card.y && r.x + r.w <= card.x + card.w &&
               r.y + r.h <= card.y + card.h;
    };
    const auto overlap = [](const Rect& a, const Rect& b) {
        // The comparisons are strict, so parts that only touch pass: one ending at y 200 and one
        // starting there do not overlap.
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    for (const char* a : rows) {
        EXPECT_TRUE(inside(RectOf(a))) << a;
        for (const char* b : rows) {
            // Takes each pair once and keeps a part from being compared with itself, which would
            // count as an overlap.
            if (std::string(a) < std::string(b)) {
                EXPECT_FALSE(overlap(RectOf(a), RectOf(b))) << a << " over " << b;
            }
        }
    }
    // On a canvas 1080 wide drawn at 390 px, 44 CSS px come to about 121.8 canvas units.
    EXPECT_GE(RectOf("LongDragsButton").h, 44.0f * 1080.0f / 390.0f);
    EXPECT_GT(RectOf("LongDragsButton").y, RectOf("SoundSlider").y);
    EXPECT_LT(RectOf("LongDragsButton").y, RectOf("SettingsCloseButton").y);
}

}  // namespace
}  // namespace wordloop
