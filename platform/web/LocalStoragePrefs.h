#pragma once
// Stored preferences in the page's local storage, one item per key under "wordloop.<key>", the
// value as PrefCodec writes it. Writes are made at the end of the frame that made them (Flush);
// one that storage refuses stays pending and is tried again every frame, in order.
//
// Nothing here throws or loses a good value:
// - storage switched off: the values live in memory for this visit (mode Memory);
// - a write refused (storage full): it stays pending, reads see it, and it lands once storage
//   takes it again (mode File, with the problem said until then);
// - a read that throws: nothing more is written in this visit, so a value that could not be
//   read is never overwritten with a default (mode ReadOnly);
// - another tab took the game over: nothing more is written in this visit (mode ReadOnly);
// - an item this store cannot decode: one log line per key; it reads as missing.
// A value an older version left under the bare key name is read from there and moved under
// the prefix; a bare item in another format is another app's and is never touched.
//
// Records live in items of their own, "wordloop.rec.<table>.<key>" (PrefCodec says how), and
// go the same way: seen at once, written at the end of the frame right after the preferences
// (nothing of the frame is written once storage refuses a write), pending while storage
// refuses them, and never written once another tab holds the game. An item that does not
// decode, or is larger than kMaxRecordBytes, reads as missing with one log line.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Prefs.h"

namespace engine::web {

class LocalStoragePrefs : public PrefsStore {
  public:
    static constexpr const char* kPrefix = "wordloop.";

    LocalStoragePrefs();

    std::optional<PrefValue> Get(const std::string& key) const override;
    void SetInt(const std::string& key, int32_t value) override { Put(key, value); }
    void SetFloat(const std::string& key, float value) override { Put(key, value); }
    std::optional<PrefValue> Stored(const std::string& key) const override;
    void Flush() override;
    PrefsStatus Status() const override;
    const std::string& Problem() const override { return problem_; }

    std::optional<std::string> GetText(const std::string& table,
                                       const std::string& key) const override;
    void SetText(const std::string& table, const std::string& key, std::string value) override;
    void EraseText(const std::string& table, const std::string& key) override;
    std::vector<std::string> TextKeys(const std::string& table) const override;

    bool persistent() const { return mode_ == PrefsStatus::Mode::File; }
    // Writes storage refused, still to be tried again.
    bool hasPending() const { return !pending_.empty() || !pendingRecords_.empty(); }

  private:
    void Put(const std::string& key, const PrefValue& value);
    // The text under the key, from its prefixed item or an older version's bare one (then
    // noted for moving). Nullopt when missing, or when storage cannot be read (then the store
    // turns read-only).
    std::optional<std::string> ReadText(const std::string& key) const;
    void TurnReadOnly(std::string problem) const;
    void MoveOldItems();

    // A record by its table and key; a pending nullopt is an erase.
    using RecordId = std::pair<std::string, std::string>;
    void PutRecord(const std::string& table, const std::string& key,
                   std::optional<std::string> value);
    std::optional<std::string> ReadRecord(const RecordId& id) const;
    // Writes the pending records, oldest first; false once storage refuses one.
    bool WriteRecords();
    void SayRefused(int result);

    mutable PrefsStatus::Mode mode_ = PrefsStatus::Mode::File;
    mutable std::string problem_;
    std::vector<std::pair<std::string, PrefValue>> pending_;  // oldest first, one per key
    mutable std::vector<std::string> toMove_;  // bare items of an older version, to move
    std::vector<std::pair<RecordId, std::optional<std::string>>> pendingRecords_;
    std::map<RecordId, std::string> memoryOnly_;  // too large to store
    int64_t commits_ = 0;
};

}  // namespace engine::web
