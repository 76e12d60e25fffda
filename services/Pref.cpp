#include "services/Pref.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"

namespace wordloop {

namespace {
constexpr int32_t kDefaultLevel = 1;
constexpr int32_t kDefaultTutorialCompleted = 0;
constexpr float kDefaultVolume = 0.7f;
constexpr int32_t kDefaultInterstCounter = 0;

// The running engine's store: when a write becomes durable is the store's concern.
engine::PrefsStore& Store() {
    return engine::Engine::Get().prefs();
}

// A volume that is no number at all (put in the file by hand or by another tool) would play
// silent or loud for ever: it reads as the default.
float Volume(const char* key) {
    const float value = Store().GetFloat(key, kDefaultVolume);
    return std::isfinite(value) ? value : kDefaultVolume;
}
}  // namespace

int32_t Pref::GetLevel() {
    const int32_t level = Store().GetInt(KEY_LEVEL, kDefaultLevel);
    // A stored level below 1 (put there by hand or by an old bug) would make every completion
    // a refused SetLevel: it reads as the default, so the first completion heals it.
    if (level < 1) {
        engine::Log::Line("INCORRECT PLAYER LEVEL: " + std::to_string(level) +
                          " is stored; playing level 1");
        return kDefaultLevel;
    }
    return level;
}

void Pref::SetLevel(int32_t level) {
    if (level > 0) {
        Store().SetInt(KEY_LEVEL, level);
        return;
    }
    engine::Log::Line("INCORRECT PLAYER LEVEL: " + std::to_string(level));
}

bool Pref::GetTutorialCompleted() {
    return Store().GetInt(KEY_TUT_COMP, kDefaultTutorialCompleted) != 0;
}

void Pref::SetTutorialCompleted(bool completed) {
    Store().SetInt(KEY_TUT_COMP, completed ? 1 : 0);
}

float Pref::GetMusicValue() {
    return Volume(KEY_MUSIC_VALUE);
}

void Pref::SetMusicValue(float value) {
    Store().SetFloat(KEY_MUSIC_VALUE, value);
}

float Pref::GetSoundValue() {
    return Volume(KEY_SOUND_VALUE);
}

void Pref::SetSoundValue(float value) {
    Store().SetFloat(KEY_SOUND_VALUE, value);
}

int32_t Pref::GetInterstValue() {
    return Store().GetInt(KEY_INTERST_COUNTER, kDefaultInterstCounter);
}

void Pref::IncrementInterstCounter() {
    const int32_t counter = GetInterstValue();
    // A counter that somehow reached the top must not wrap to a negative count.
    if (counter == std::numeric_limits<int32_t>::max()) {
        Store().SetInt(KEY_INTERST_COUNTER, counter);
        return;
    }
    Store().SetInt(KEY_INTERST_COUNTER, counter + 1);
}

void Pref::ResetInterstCounter() {
    Store().SetInt(KEY_INTERST_COUNTER, 0);
}

}  // namespace wordloop
