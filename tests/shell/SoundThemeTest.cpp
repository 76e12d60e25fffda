/*
 * Checks that a single background music object stays in force across scenes. The first SoundTheme
 * is accepted and survives scene loads, and a later one removes its own object before its source
 * plays, unless the accepted one is already destroyed. The cases build music objects through
 * AddMusic with two clips of different names, then ask the harness's mixer by clip name which
 * music was started. SoundTheme::Current names the accepted object and is shared by all scenes.
 */
#include <gtest/gtest.h>

#include "platform/engine/Audio.h"
#include "platform/engine/SceneObject.h"
#include "shell/SoundTheme.h"
#include "tests/shell/ShellFixture.h"

namespace wordloop {
namespace {

using engine::SceneObject;

// The samples are silent: the cases recognise a clip by its name in the mixer, not by its sound.
std::shared_ptr<engine::Sound> Clip(const char* name) {
    auto clip = std::make_shared<engine::Sound>();
    clip->name = name;
    clip->samples.assign(441, 0.0f);
    return clip;
}

// A music object as the menu makes it: the marker first, then the looping source.
SceneObject& AddMusic(engine::Scene& scene, const engine::SoundRef& clip) {
    SceneObject& music = scene.CreateObject("_SoundTheme");
    // Added ahead of the source so that a surplus object can remove itself before playWhenCreated
    // starts its clip.
    music.Add<SoundTheme>();
    auto& source = music.Add<engine::SoundPlayer>();
    source.clip = clip;
    source.loop = true;
    source.playWhenCreated = true;
    return music;
}

class SoundThemeTest : public testing::ShellFixture {
  protected:
    const engine::SoundRef first = Clip("first-music");
    const engine::SoundRef second = Clip("second-music");
};

TEST_F(SoundThemeTest, ASecondMusicObjectInTheSameSceneRemovesItselfBeforePlaying) {
    SceneObject* kept = nullptr;
    harness.RegisterScene("Menu", [&](engine::Scene& s) {
        kept = &AddMusic(s, first);
        AddMusic(s, second);
    });
    // No frame is run, so the surplus object must already be gone, and its clip unplayed, once the
    // creation calls are done.
    harness.Start();
    EXPECT_EQ(SceneObject::FindShown("_SoundTheme"), kept);
    EXPECT_EQ(harness.engine().FindAll("_SoundTheme").size(), 1u);
    EXPECT_EQ(harness.mixer().PlayCount("first-music"), 1);
    EXPECT_EQ(harness.mixer().PlayCount("second-music"), 0);
}

TEST_F(SoundThemeTest, TheFirstMusicSurvivesSceneLoadsAndALaterCopyRemovesItself) {
    harness.RegisterScene("Menu", [&](engine::Scene& s) { AddMusic(s, first); });
    harness.RegisterScene("Again", [&](engine::Scene& s) { AddMusic(s, second); });
    harness.Frames(1);
    SceneObject* music = SceneObject::FindShown("_SoundTheme");
    ASSERT_NE(music, nullptr);
    const auto* source = music->Find<engine::SoundPlayer>();
    // Kept so that the mixer can be asked about this same source after the scene has changed.
    const uint32_t id = source->id();

    harness.engine().LoadScene("Again");
    // The first frame ends with the switch to the new scene, and the second runs with that scene
    // loaded and its own music object already refused.
    harness.Frames(2);
    EXPECT_EQ(harness.engine().sceneName(), "Again");
    EXPECT_EQ(SceneObject::FindShown("_SoundTheme"), music);
    EXPECT_EQ(harness.engine().FindAll("_SoundTheme").size(), 1u);
    // The refused copy must not take over Current, nor clear it as it goes.
    EXPECT_EQ(SoundTheme::Current(), music->Find<SoundTheme>());
    // The first music keeps playing, untouched; the copy never started.
    ASSERT_TRUE(harness.mixer().MainVoiceOf(id).has_value());
    EXPECT_EQ(harness.mixer().MainVoiceOf(id)->clip, "first-music");
    EXPECT_EQ(harness.mixer().PlayCount("second-music"), 0);
}

TEST_F(SoundThemeTest, AfterTheMusicObjectIsGoneANewOneIsAccepted) {
    harness.RegisterScene("Menu", [&](engine::Scene& s) { AddMusic(s, first); });
    harness.RegisterScene("Again", [&](engine::Scene& s) { AddMusic(s, second); });
    harness.Frames(1);
    SceneObject::Destroy(*SceneObject::FindShown("_SoundTheme"));
    // Destroy takes full effect at the end of this frame, after which Current no longer points at
    // the old object.
    harness.Frames(1);
    EXPECT_EQ(SoundTheme::Current(), nullptr);

    harness.engine().LoadScene("Again");
    harness.Frames(1);
    ASSERT_NE(SceneObject::FindShown("_SoundTheme"), nullptr);
    // Had Current still named the old object, the new one would have removed itself and this count
    // would be 0.
    EXPECT_EQ(harness.mixer().PlayCount("second-music"), 1);
}

// The accepted music object is destroyed and, before the frame ends and its destroy call
// runs, a new one is created: the dead one must not make the new one remove itself.
TEST_F(SoundThemeTest, AMusicObjectDestroyedEarlierInTheFrameMakesWayForANewOne) {
    harness.RegisterScene("Menu", [&](engine::Scene& s) { AddMusic(s, first); });
    harness.Frames(1);
    SceneObject::Destroy(*SceneObject::FindShown("_SoundTheme"));
    // No frame has run since Destroy, so the old object is marked as destroyed but its destroy
    // call is still to come.
    SceneObject& replacement = AddMusic(harness.engine().scene(), second);
    EXPECT_FALSE(replacement.destroyed());
    harness.Frames(1);
    EXPECT_EQ(SceneObject::FindShown("_SoundTheme"), &replacement);
    // The replacement takes over the whole role, including being kept through scene loads.
    EXPECT_TRUE(replacement.persistent());
    // The old object's destroy call has run by now, after the replacement was accepted. It must
    // clear Current only if Current is still its own, or the new music would be forgotten.
    EXPECT_EQ(SoundTheme::Current(), replacement.Find<SoundTheme>());
}

}  // namespace
}  // namespace wordloop
