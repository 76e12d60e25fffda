#pragma once
#include <cstdint>

namespace wordloop {

// Everything the game keeps between launches: five stored preferences, read and written
// straight through the engine's store on every call (nothing is cached, so a value written in
// one scene is what the next read anywhere sees).
class Pref {
  public:
    Pref() = delete;

    // A stored level below 1 reads as 1 (with a log line).
    static int32_t GetLevel();
    // Levels below 1 are refused with a log line; the stored level stays as it was.
    static void SetLevel(int32_t level);

    // Any non-zero stored value counts as completed.
    static bool GetTutorialCompleted();
    static void SetTutorialCompleted(bool completed);

    // Volumes are stored and returned exactly as given: no clamping, no rounding.
    static float GetMusicValue();
    static void SetMusicValue(float value);
    static float GetSoundValue();
    static void SetSoundValue(float value);

    static int32_t GetInterstValue();
    // Adds one to the stored counter; a counter already at the largest value stays there.
    static void IncrementInterstCounter();
    static void ResetInterstCounter();

  private:
    static constexpr const char* KEY_LEVEL = "level";
    static constexpr const char* KEY_TUT_COMP = "tutorial_completed";
    static constexpr const char* KEY_MUSIC_VALUE = "music_value";
    static constexpr const char* KEY_SOUND_VALUE = "sound_value";
    static constexpr const char* KEY_INTERST_COUNTER = "interst_counter";
};

}  // namespace wordloop
