/*
 * Runs the menu scene in a headless engine and checks what it holds, how it sounds and where its
 * buttons lead. The fixture registers the menu beside a stub game scene but leaves starting the
 * engine to the test, so stored preferences can be put in place first. Taps go through the topmost
 * shown object at a screen point, as a player's would, while sliders are set directly and their
 * effect is read back from the sound player and the preferences. The last test drops the fixture
 * and starts the fully assembled game instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/AutomationScene.h"
#include "app/CliApp.h"
#include "app/MenuScene.h"
#include "board/Piece.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Ui.h"
#include "platform/headless/HeadlessHarness.h"
#include "services/PlatformServices.h"
#include "shell/MainMenu.h"
#include "shell/PieceRotator.h"
#include "shell/SoundTheme.h"

namespace wordloop {
namespace {

using engine::SceneObject;

class MenuSceneTest : public ::testing::Test {
  protected:
    // The stub scene holds a single object: enough for Play to have somewhere to go without
    // building the real game.
    MenuSceneTest() {
        engine::Log::SetEchoToStderr(false);
        harness.RegisterScene(kMenuSceneName, BuildMenuScene);
        harness.RegisterScene("Game", [](engine::Scene& s) { s.CreateObject("GameRoot"); });
    }
    // Finds hidden objects too, such as the close button of a panel not yet opened. It throws
    // because gtest's ASSERT macros cannot be used in a function that returns a value.
    SceneObject& Get(const char* name) {
        SceneObject* o = automation::FindInScene(harness.engine(), name);
        if (o == nullptr) {
            throw std::runtime_error(std::string("no object ") + name);
        }
        return *o;
    }
    engine::Slider& SliderOf(const char* name) { return Get(name).Require<engine::Slider>(); }
    // Looks the player up by name on every call. The object has to exist by then, so call this
    // only once the engine has started.
    engine::SoundPlayer& Music() {
        return SceneObject::FindShown("_SoundTheme")->Require<engine::SoundPlayer>();
    }
    bool SettingsShown() { return Get("SettingsContainer").Require<engine::Panel>().shown(); }
    // Runs no frame after the click: a caller that waits for an animation or a scene change must
    // run the frames itself. A failed ASSERT leaves this helper, not the calling test.
    void Tap(const char* name) {
        SceneObject* object = automation::FindTopmostShown(harness.engine(), name);
        ASSERT_NE(object, nullptr) << name;
        harness.Click(harness.ScreenPointOf(*object));
    }

    engine::HeadlessHarness harness;
};

TEST_F(MenuSceneTest, HoldsTheMenuContent) {
    harness.Frames(1);
    for (const char* name : {"PlayButton", "SettingsButton", "QuitButton"}) {
        EXPECT_NE(Get(name).Find<engine::Button>(), nullptr) << name;
        EXPECT_NE(automation::FindTopmostShown(harness.engine(), name), nullptr) << name;
    }
    // The settings panel starts hidden, by its animation: its sliders are still found by name.
    EXPECT_FALSE(SettingsShown());
    EXPECT_NE(SceneObject::FindShown("MusicSlider"), nullptr);
    EXPECT_NE(SceneObject::FindShown("SoundSlider"), nullptr);
    // The stricter search skips what the hidden panel holds, so this button cannot be tapped yet
    // although Get finds it.
    EXPECT_EQ(automation::FindTopmostShown(harness.engine(), "SettingsCloseButton"), nullptr);
    EXPECT_EQ(Get("MusicCaption").Require<engine::Text>().text, "Music");
    EXPECT_EQ(Get("SoundCaption").Require<engine::Text>().text, "Sound");
    EXPECT_NE(Get("SettingsCloseButton").Find<engine::Button>(), nullptr);
    EXPECT_EQ(engine::FramePolicy::vsync(), 0);
    EXPECT_EQ(engine::FramePolicy::fps(), 60);
}

TEST_F(MenuSceneTest, TheTitleIsARowOfSwingingLetterTiles) {
    harness.Frames(1);
    std::string title;
    // Starts far left of any tile, so the first comparison passes.
    float lastX = -1e9f;
    for (int i = 1; i <= 8; ++i) {
        SceneObject& tile = Get(("TitleTile" + std::to_string(i)).c_str());
        EXPECT_NE(tile.Find<PieceRotator>(), nullptr);
        EXPECT_EQ(tile.Find<Piece>(), nullptr);  // decoration, not a board tile
        EXPECT_NE(tile.Find<engine::Image>(), nullptr);
        title += tile.child(0).Require<engine::Text>().text;
        // Rising x positions prove that the word reads from left to right on screen, not just in
        // the order of the tile names.
        const float x = tile.transform().WorldGeometry().center.x;
        EXPECT_GT(x, lastX);
        lastX = x;
    }
    EXPECT_EQ(title, "WORDLOOP");
    // They swing: after a few seconds at least one has turned away from 0.
    harness.Frames(180);
    // One turned tile is enough, since a swinging tile may be passing through 0 in the frame
    // looked at.
    bool turned = false;
    for (int i = 1; i <= 8; ++i) {
        turned =
            turned || Get(("TitleTile" + std::to_string(i)).c_str()).transform().angle() != 0.0f;
    }
    EXPECT_TRUE(turned);
}

TEST_F(MenuSceneTest, MusicLoopsFromLaunchAtTheStoredVolume) {
    // Must be stored before Start, because the music is expected to sound at 0.4 before the first
    // frame has run.
    harness.engine().prefs().SetFloat("music_value", 0.4f);
    harness.engine().prefs().SetFloat("sound_value", 0.9f);
    harness.Start();
    engine::SoundPlayer& music = Music();
    EXPECT_NE(music.object().Find<SoundTheme>(), nullptr);
    EXPECT_TRUE(music.loop);
    EXPECT_TRUE(music.playing());
    const auto voice = harness.mixer().MainVoiceOf(music.id());
    ASSERT_TRUE(voice.has_value());
    EXPECT_TRUE(voice->loop);
    EXPECT_FLOAT_EQ(voice->volume, 0.4f);
    harness.Frames(1);
    EXPECT_FLOAT_EQ(SliderOf("MusicSlider").value(), 0.4f);
    EXPECT_FLOAT_EQ(SliderOf("SoundSlider").value(), 0.9f);
    // Checked again after a frame: setting up the sliders must not have changed the volume.
    EXPECT_FLOAT_EQ(*harness.mixer().VolumeOf(music.id()), 0.4f);
}

TEST_F(MenuSceneTest, ThePlayerHearsTheMusicSliderAndTheSoundSliderOnlyStores) {
    harness.Frames(1);
    Tap("SettingsButton");
    harness.Frames(20);
    EXPECT_TRUE(SettingsShown());

    SliderOf("MusicSlider").SetValue(0.2f);
    // No frame runs between the slider's change and this check, so the new volume has to apply at
    // once.
    EXPECT_FLOAT_EQ(Music().volume(), 0.2f);
    EXPECT_EQ(std::get<float>(*harness.engine().prefs().Get("music_value")), 0.2f);

    SliderOf("SoundSlider").SetValue(0.55f);
    // Still 0.2 after the sound slider went to 0.55: the two settings stay apart.
    EXPECT_FLOAT_EQ(Music().volume(), 0.2f);
    EXPECT_EQ(std::get<float>(*harness.engine().prefs().Get("sound_value")), 0.55f);

    Tap("SettingsCloseButton");
    EXPECT_FALSE(SettingsShown());
}

TEST_F(MenuSceneTest, PlaySwitchesToTheGameSceneAndTheMusicPlaysOn) {
    harness.Frames(1);
    SceneObject* music = SceneObject::FindShown("_SoundTheme");
    const uint32_t id = Music().id();
    Tap("PlayButton");
    harness.Frames(1);
    EXPECT_EQ(harness.engine().sceneName(), "Game");
    // Comparing pointers shows that the same object outlived the scene change, rather than a new
    // one taking its name.
    EXPECT_EQ(SceneObject::FindShown("_SoundTheme"), music);
    EXPECT_TRUE(harness.mixer().MainVoiceOf(id).has_value());
}

TEST_F(MenuSceneTest, QuitButtonQuits) {
    harness.Frames(1);
    Tap("QuitButton");
    EXPECT_FALSE(harness.running());
}

TEST(WordloopAssembly, TheMenuIsTheStartSceneAndPlayOpensTheGame) {
    engine::Log::SetEchoToStderr(false);
    engine::HeadlessHarness harness;
    AssembleWordloop(harness.engine());
    harness.Frames(2);
    EXPECT_EQ(harness.engine().sceneName(), kMenuSceneName);
    EXPECT_NE(PlatformServices::For(harness.engine()).ads(), nullptr);
    EXPECT_NE(PlatformServices::For(harness.engine()).review(), nullptr);
    SceneObject* play = automation::FindTopmostShown(harness.engine(), "PlayButton");
    ASSERT_NE(play, nullptr);
    harness.Click(harness.ScreenPointOf(*play));
    harness.Frames(2);
    EXPECT_EQ(harness.engine().sceneName(), "Game");
    // The fixture's stub has no such object, so finding it shows that the real game scene was
    // built.
    EXPECT_NE(SceneObject::FindShown("_Main"), nullptr);
}

}  // namespace
}  // namespace wordloop
