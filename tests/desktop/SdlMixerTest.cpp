#include "platform/sdl/SdlMixer.h"

#include <SDL.h>
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace engine::sdl
