#pragma once
// Stored preferences in the page's local storage, one item per key under the game's own key
// name, the value as PrefCodec writes it. Every write goes to storage at once.
//
// Nothing here throws or loses a good value:
// - storage switched off or refused: one log line, and the values live in memory for this visit;
// - a write refused (storage full): one log line, and the value is kept in memory, so reads
//   stay consistent for this visit;
// - an item this store cannot read: one log line per key; it reads as missing (the game's
//   default) and stays untouched until the game writes that key.
#include <map>
#include <optional>
#include <string>

#include "platform/engine/Prefs.h"

namespace engine::web {

class LocalStoragePrefs : public PrefsStore {
  public:
    LocalStoragePrefs();

    std::optional<PrefValue> Get(const std::string& key) const override;
    void SetInt(const std::string& key, int32_t value) override { Set(key, value); }
    void SetFloat(const std::string& key, float value) override { Set(key, value); }

    bool persistent() const { return available_; }

  private:
    void Set(const std::string& key, const PrefValue& value);

    bool available_ = false;
    // Values the storage would not take; they win over what storage holds.
    std::map<std::string, PrefValue> unsaved_;
};

}  // namespace engine::web
