#include "shell/Pref.h"

#include <limits>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"

namespace wordloop {

namespace {
constexpr int32_t kDefaultLevel = 1;
constexpr int32_t kDefaultTutorialCompleted = 0;
constexpr float kDefaultVolume = 0.7f;
constexpr int32_t kDefaultInterstCounter = 0;
}  // namespace

int32_t Pref::GetLevel() {
    return engine::PlayerPrefs::GetInt(KEY_LEVEL, kDefaultLevel);
}

void Pref::SetLevel(int32_t level) {
    if (level > 0) {
        engine::PlayerPrefs::SetInt(KEY_LEVEL, level);
        return;
    }
    engine::Debug::Log("INCORRECT PLAYER LEVEL: " + std::to_string(level));
}

bool Pref::GetTutorialCompleted() {
    return engine::PlayerPrefs::GetInt(KEY_TUT_COMP, kDefaultTutorialCompleted) != 0;
}

void Pref::SetTutorialCompleted(bool completed) {
    engine::PlayerPrefs::SetInt(KEY_TUT_COMP, completed ? 1 : 0);
}

float Pref::GetMusicValue() {
    return engine::PlayerPrefs::GetFloat(KEY_MUSIC_VALUE, kDefaultVolume);
}

void Pref::SetMusicValue(float value) {
    engine::PlayerPrefs::SetFloat(KEY_MUSIC_VALUE, value);
}

float Pref::GetSoundValue() {
    return engine::PlayerPrefs::GetFloat(KEY_SOUND_VALUE, kDefaultVolume);
}

void Pref::SetSoundValue(float value) {
    engine::PlayerPrefs::SetFloat(KEY_SOUND_VALUE, value);
}

int32_t Pref::GetInterstValue() {
    return engine::PlayerPrefs::GetInt(KEY_INTERST_COUNTER, kDefaultInterstCounter);
}

void Pref::IncrementInterstCounter() {
    const int32_t counter = GetInterstValue();
    // A counter that somehow reached the top must not wrap to a negative count.
    if (counter == std::numeric_limits<int32_t>::max()) {
        engine::PlayerPrefs::SetInt(KEY_INTERST_COUNTER, counter);
        return;
    }
    engine::PlayerPrefs::SetInt(KEY_INTERST_COUNTER, counter + 1);
}

void Pref::ResetInterstCounter() {
    engine::PlayerPrefs::SetInt(KEY_INTERST_COUNTER, 0);
}

}  // namespace wordloop
