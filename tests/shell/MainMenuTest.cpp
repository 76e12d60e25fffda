/*
 * Drives the main menu controller in a small scene built in code: volume sliders filled from the
 * preferences, saving on change, the settings panel, quitting and starting play. BuildMenu wires
 * the sliders to the controller's save handlers and hands back pointers through MenuContent. Order
 * matters: starting the harness builds the scene, and the first frame then fills the sliders, so
 * stored volumes must be written before that frame. The last case checks the frame rate policy,
 * which is set at creation.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Ui.h"
#include "shell/FPSTarget.h"
#include "shell/MainMenu.h"
#include "tests/shell/ShellFixture.h"

namespace wordloop {
namespace {

using engine::SceneObject;

// The smallest menu the controller expects: two sliders inside a hidden settings panel, each
// bound to its save handler, and a music source the handlers must leave alone.
struct MenuContent {
    MainMenu* menu = nullptr;
    engine::Slider* music = nullptr;
    // Stays null when the menu is built without the sound slider.
    engine::Slider* sound = nullptr;
    engine::SoundPlayer* musicSource = nullptr;
};

void BuildMenu(engine::Scene& scene, MenuContent& out, bool withSoundSlider = true) {
    SceneObject& panel = scene.CreateObject("SettingsContainer");
    panel.transform().Stretch();
    panel.Add<engine::Animator>();
    auto& animation = panel.Add<engine::Panel>();

    SceneObject& controller = scene.CreateObject("_MainMenu");
    out.menu = &controller.Add<MainMenu>();
    out.menu->settingsContainer = &animation;

    SceneObject& music = panel.CreateChild("MusicSlider");
    out.music = &music.Add<engine::Slider>();
    // The menu pointer is copied into the handler, so out.menu must be set before this line. The
    // slider's new value is dropped because the save method takes no argument.
    out.music->changed.Subscribe([m = out.menu](float) { m->SaveMusicValue(); });
    if (withSoundSlider) {
        SceneObject& sound = panel.CreateChild("SoundSlider");
        out.sound = &sound.Add<engine::Slider>();
        out.sound->changed.Subscribe([m = out.menu](float) { m->SaveSoundValue(); });
    }
    SceneObject& theme = scene.CreateObject("_SoundTheme");
    out.musicSource = &theme.Add<engine::SoundPlayer>();
    // A volume that no slider or stored value in these cases uses, so a handler that touched the
    // music source would show up as a changed number.
    out.musicSource->SetVolume(0.25f);
}

class MainMenuTest : public testing::ShellFixture {
  protected:
    // The scene builder runs when the harness starts, not when it is registered, so content holds
    // null pointers until Start.
    void Open(bool withSoundSlider = true) {
        harness.RegisterScene("Menu", [this, withSoundSlider](engine::Scene& s) {
            BuildMenu(s, content, withSoundSlider);
        });
        harness.RegisterScene("Game", [](engine::Scene& s) { s.CreateObject("GameRoot"); });
        harness.Start();
    }
    // An empty result means the key was never written, which a plain getter with a default could
    // not show.
    std::optional<engine::PrefValue> Stored(const char* key) { return prefs().Get(key); }

    MenuContent content;
};

using MainMenuTableTest = testing::QuietFixture;

TEST_F(MainMenuTableTest, SlidersShowTheStoredVolumesAndLeaveThemAsStored) {
    struct Case {
        const char* name;
        std::optional<float> music;
        std::optional<float> sound;
        float musicShown;
        float soundShown;
    };
    // A stored value the slider cannot show (1.5) must survive being shown as 1.
    const Case cases[] = {
        {"fresh install", std::nullopt, std::nullopt, 0.7f, 0.7f},
        {"stored", 0.2f, 0.9f, 0.2f, 0.9f},
        {"zero music", 0.0f, 0.4f, 0.0f, 0.4f},
        {"out of range", 1.5f, -0.5f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each row brings empty preferences, so the fresh install row and the
        // rows after it see no volumes from another row.
        engine::HeadlessHarness local;
        MenuContent menu;
        local.RegisterScene("Menu", [&](engine::Scene& s) { BuildMenu(s, menu); });
        if (c.music) {
            local.engine().prefs().SetFloat("music_value", *c.music);
        }
        if (c.sound) {
            local.engine().prefs().SetFloat("sound_value", *c.sound);
        }
        // There is no separate Start: this call also builds the scene, then runs the frame in
        // which the sliders take their values.
        local.Frames(1);
        EXPECT_FLOAT_EQ(menu.music->value(), c.musicShown);
        EXPECT_FLOAT_EQ(menu.sound->value(), c.soundShown);
        const auto music = local.engine().prefs().Get("music_value");
        const auto sound = local.engine().prefs().Get("sound_value");
        // The sliders are bound to the save handlers, so filling them must not end in a save. A
        // fresh install shows 0.7 but still has no key, and a stored -0.5 stays as it is while the
        // slider shows 0.
        EXPECT_EQ(music.has_value(), c.music.has_value());
        EXPECT_EQ(sound.has_value(), c.sound.has_value());
        if (c.music) {
            EXPECT_EQ(std::get<float>(*music), *c.music);
        }
        if (c.sound) {
            EXPECT_EQ(std::get<float>(*sound), *c.sound);
        }
        // The controller never sets the loudness of the music.
        EXPECT_FLOAT_EQ(menu.musicSource->volume(), 0.25f);
    }
}

TEST_F(MainMenuTest, SavingStoresTheSliderValueAndNothingElse) {
    Open();
    harness.Frames(1);
    // Nothing calls the save methods here: SetValue raises the slider's change event, and the
    // handler bound in BuildMenu stores the value.
    content.music->SetValue(0.35f);
    content.sound->SetValue(0.6f);
    // std::get throws if the preference holds another type, so this also checks that the volume
    // was stored as a float.
    EXPECT_EQ(std::get<float>(*Stored("music_value")), 0.35f);
    EXPECT_EQ(std::get<float>(*Stored("sound_value")), 0.6f);
    EXPECT_FLOAT_EQ(content.musicSource->volume(), 0.25f);
    EXPECT_FALSE(Stored("level").has_value());
    EXPECT_FALSE(Stored("tutorial_completed").has_value());
    EXPECT_FALSE(Stored("interst_counter").has_value());
}

TEST_F(MainMenuTest, SettingsPanelOpensAndCloses) {
    Open();
    harness.Frames(1);
    // The object counts as shown even while its Panel is closed, so it can be found by name before
    // the settings are opened.
    auto* panel = SceneObject::FindShown("SettingsContainer")->Find<engine::Panel>();
    EXPECT_FALSE(panel->shown());
    content.menu->OnSettingsClick();
    // The second click must leave the panel open: the button opens it and does not toggle it.
    content.menu->OnSettingsClick();
    EXPECT_TRUE(panel->shown());
    content.menu->OnCloseSettingsClick();
    EXPECT_FALSE(panel->shown());
}

TEST_F(MainMenuTest, QuitAsksToQuitAndPlayLoadsTheGameScene) {
    Open();
    harness.Frames(1);
    EXPECT_TRUE(harness.running());
    content.menu->OnQuitClick();
    // Quitting only clears the running state. The harness still steps frames when told to, so the
    // same case can go on to test play.
    EXPECT_FALSE(harness.running());

    content.menu->OnPlayClick();
    EXPECT_EQ(harness.engine().sceneName(), "Menu");  // the switch comes at the frame's end
    harness.Frames(1);
    EXPECT_EQ(harness.engine().sceneName(), "Game");
}

TEST_F(MainMenuTest, MissingSoundSliderIsAContentErrorAfterTheMusicSliderWasFound) {
    // A value other than the slider's initial 0, so filling the music slider before looking for
    // the sound slider would leave 0.3 and fail the last check. Both lookups have to come before
    // either slider is set.
    prefs().SetFloat("music_value", 0.3f);
    Open(/*withSoundSlider=*/false);
    EXPECT_THROW(harness.Frames(1), std::logic_error);
    // The error comes at the find: no slider was set.
    EXPECT_FLOAT_EQ(content.music->value(), 0.0f);
}

TEST_F(MainMenuTest, FrameRatePolicyIsSetWhenCreated) {
    harness.RegisterScene("Menu",
                          [](engine::Scene& s) { s.CreateObject("_FPSTarget").Add<FPSTarget>(); });
    // Read before the scene is created, to show that the 0 below comes from the component.
    EXPECT_EQ(engine::FramePolicy::vsync(), 1);
    harness.Start();  // creation calls only
    EXPECT_EQ(engine::FramePolicy::vsync(), 0);
    EXPECT_EQ(engine::FramePolicy::fps(), 60);
}

}  // namespace
}  // namespace wordloop
