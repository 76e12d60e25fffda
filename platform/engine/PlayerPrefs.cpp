// The game's static facade; kept apart from the stores so they build and test without an engine.
#include "platform/engine/Engine.h"
#include "platform/engine/Prefs.h"

namespace engine {

int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) {
    return Engine::Get().prefs().GetInt(key, defaultValue);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Engine::Get().prefs().GetFloat(key, defaultValue);
}

void PlayerPrefs::SetInt(const std::string& key, int32_t value) {
    Engine::Get().prefs().SetInt(key, value);
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Engine::Get().prefs().SetFloat(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return Engine::Get().prefs().HasKey(key);
}

std::optional<PrefValue> PlayerPrefs::GetRaw(const std::string& key) {
    return Engine::Get().prefs().Get(key);
}

}  // namespace engine
