// Audio sources as the mixer hears them.
#include <gtest/gtest.h>

#include <limits>

#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessHarness.h"

namespace enginetest {
namespace {

using engine::HeadlessHarness;
using engine::Scene;
using engine::SceneObject;
using engine::Sound;
using engine::SoundPlayer;

// The 441 samples are all zero: silent, but not an empty clip.
std::shared_ptr<const Sound> Clip(const std::string& name) {
    auto c = std::make_shared<Sound>();
    c->name = name;
    c->samples.assign(441, 0.0f);
    return c;
}

class Audio : public ::testing::Test {
  protected:
    void SetUp() override {
        // The callback fills music and sfx while the scene is being built, so both stay null until
        // Start has run it.
        h.RegisterScene("S", [this](Scene& s) {
            music = &s.CreateObject("_SoundTheme").Add<SoundPlayer>();
            music->clip = Clip("theme");
            music->loop = true;
            music->playWhenCreated = true;
            sfx = &s.CreateObject("_Main").Add<SoundPlayer>();
        });
        h.Start();
    }
    HeadlessHarness h;
    SoundPlayer* music = nullptr;
    SoundPlayer* sfx = nullptr;
};

TEST_F(Audio, PlayOnAwakeLoopsAndOneShotsDoNotStopIt) {
    EXPECT_NE(music->id(), sfx->id());
    const auto voice = h.mixer().MainVoiceOf(music->id());
    ASSERT_TRUE(voice.has_value());
    EXPECT_EQ(voice->clip, "theme");
    EXPECT_TRUE(voice->loop);
    EXPECT_TRUE(music->playing());

    sfx->SetVolume(0.4f);
    sfx->PlayOnce(Clip("slide"));
    sfx->PlayOnce(Clip("slide"));
    music->PlayOnce(Clip("win"));
    EXPECT_EQ(h.mixer().PlayCount("slide"), 2);
    EXPECT_TRUE(h.mixer().plays().back().oneShot);
    // Entry 0 is the theme started with the scene, so entry 1 is the first slide, played at the
    // volume just set on sfx.
    EXPECT_FLOAT_EQ(h.mixer().plays()[1].volume, 0.4f);
    EXPECT_TRUE(h.mixer().MainVoiceOf(music->id()).has_value());
    sfx->PlayOnce(nullptr);  // nothing to play
    // The theme, two slides and the win make 4; the null clip adds no entry.
    EXPECT_EQ(h.mixer().plays().size(), 4u);
}

TEST_F(Audio, VolumeIsClampedAndForwarded) {
    struct Case {
        float set, expect;
    };
    // Finite values are clamped to 0..1, but infinity gives 0 rather than the upper limit, as NaN
    // does. The source, the mixer and the voice already playing must agree each time.
    const Case cases[] = {{0.3f, 0.3f},
                          {1.5f, 1.0f},
                          {-0.2f, 0.0f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                          {std::numeric_limits<float>::infinity(), 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        music->SetVolume(c.set);
        EXPECT_EQ(music->volume(), c.expect);
        EXPECT_EQ(h.mixer().VolumeOf(music->id()), c.expect);
        EXPECT_EQ(h.mixer().MainVoiceOf(music->id())->volume, c.expect);
    }
}

TEST_F(Audio, ADestroyedSourceIsReleased) {
    // Copied beforehand, since music must not be used once its object is destroyed.
    const uint32_t id = music->id();
    SceneObject::Destroy(music->object());
    // The release is looked for after a frame has run, not straight after Destroy.
    h.Frames(1);
    EXPECT_EQ(h.mixer().released(), (std::vector<uint32_t>{id}));
    EXPECT_FALSE(h.mixer().MainVoiceOf(id).has_value());
}

}  // namespace
}  // namespace enginetest
