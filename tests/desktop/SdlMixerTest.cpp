#include "platform/sdl/SdlMixer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine::sdl {
namespace {

// The device opens in the background; once it has, SDL's audio is running only while a device
// is open: a process without one keeps no audio thread that would wake it or delay its exit.
TEST(SdlMixerTest, AudioRunsOnlyWithAnOpenDevice) {
    // The disk driver starts, then fails to open its device when the file cannot be written.
    SDL_setenv("SDL_DISKAUDIOFILE", "/nonexistent-dir/wordloop-audio.raw", 1);
    struct Case {
        const char* driver;
        bool audible;
    };
    for (const Case& c :
         {Case{"dummy", true}, Case{"disk", false}, Case{"no-such-driver", false}}) {
        SCOPED_TRACE(c.driver);
        SDL_setenv("SDL_AUDIODRIVER", c.driver, 1);
        {
            SdlMixer mixer;
            EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "nothing opens before it is asked";
            mixer.Open();
            mixer.FinishOpening();
            EXPECT_EQ(mixer.audible(), c.audible);
            EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO) != 0, c.audible);
            mixer.Open();  // once only
            EXPECT_EQ(mixer.audible(), c.audible);
        }
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the mixer leaves no audio behind";
    }
    SDL_Quit();
}

// Nothing audible for a while closes the device and SDL's audio with it, so a still game wakes
// nothing; an audible sound or volume opens it again, and a sound at volume 0 does not.
TEST(SdlMixerTest, TheDeviceRunsOnlyWhileSomethingCanBeHeard) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto clip = std::make_shared<Sound>();
    clip->name = "tick";
    clip->channels = 1;
    clip->sampleRate = SdlMixer::kSampleRate;
    clip->samples.assign(SdlMixer::kSampleRate / 20, 0.5f);  // 50 ms
    // Waits, without a bound a slow machine could miss, for the device to be open or closed.
    const auto becomes = [](const SdlMixer& mixer, bool open) {
        for (int i = 0; i < 1000 && mixer.audible() != open; ++i) {
            SDL_Delay(10);
        }
        return mixer.audible() == open;
    };
    {
        SdlMixer mixer(0.05);
        mixer.Open();
        mixer.FinishOpening();
        ASSERT_TRUE(becomes(mixer, false)) << "silence closes the device";
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);

        mixer.PlayOnce(1, clip, 0.0f);
        SDL_Delay(100);
        EXPECT_FALSE(mixer.audible()) << "a sound at volume 0 is nothing to hear";

        mixer.PlayOnce(1, clip, 1.0f);
        ASSERT_TRUE(becomes(mixer, true)) << "an audible sound opens it again";
        ASSERT_TRUE(becomes(mixer, false)) << "and its end, after the quiet spell, closes it";

        mixer.Play(2, clip, 0.0f, true);  // music at 0
        SDL_Delay(100);
        EXPECT_FALSE(mixer.audible());
        mixer.SetVolume(2, 0.5f);  // the slider raised
        EXPECT_TRUE(becomes(mixer, true));
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the mixer leaves no audio behind";
    SDL_Quit();
}

}  // namespace
}  // namespace engine::sdl
