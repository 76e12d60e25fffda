#pragma once
// Stored preferences: 32-bit integers and floats under string keys, with a default on every read.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using PrefValue = std::variant<int32_t, float>;

// Where a store's values live right now, and why not in its file when they cannot.
struct PrefsStatus {
    enum class Mode { File, ReadOnly, Memory };
    Mode mode = Mode::Memory;
    // Plain words for the player when progress cannot be saved; empty while saving works (and
    // for a store that is in memory on purpose).
    std::string problem;
    // Values written this run that are not in the file yet, oldest first.
    std::vector<std::pair<std::string, PrefValue>> pending;
    // Records written or erased this run that are not in the file yet.
    std::size_t pendingRecords = 0;
    int64_t commits = 0;  // transactions that reached the file this run
};

const char* ModeName(PrefsStatus::Mode mode);

// The tables of records kept beside the preferences: the board in play, the daily results,
// the settings. A closed set, so a table name never comes from anywhere but here.
inline constexpr std::array<std::string_view, 3> kRecordTables = {"board", "daily", "settings"};
// The most one record may hold in a store's file. A board with its whole history is tens of
// kilobytes; a value far beyond this was not written by us and is read as missing, and one
// written this large is kept for the run only.
inline constexpr std::size_t kMaxRecordBytes = std::size_t{1} << 20;

class PrefsStore {
  public:
    virtual ~PrefsStore() = default;
    // The value this run sees: its own latest write, else the stored value; nullopt when the
    // key is missing.
    virtual std::optional<PrefValue> Get(const std::string& key) const = 0;
    // A write is seen by every later Get at once and is durable by the end of the frame that
    // made it (Flush); one that cannot be made then stays pending and is tried again.
    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    // What the store's file holds for `key`, whatever this run has written.
    virtual std::optional<PrefValue> Stored(const std::string& key) const { return Get(key); }
    // Called at the end of every frame: pending writes are committed, rapid writes of one key
    // in one commit. Never waits more than a few milliseconds.
    virtual void Flush() {}
    virtual PrefsStatus Status() const { return {}; }
    // The plain-words problem of Status(), cheap enough to ask every frame.
    virtual const std::string& Problem() const;

    // Typed reads with a default: a missing key, or a value of the other type, reads as the
    // default (the latter also logs one line per key, since the game never mixes types).
    int32_t GetInt(const std::string& key, int32_t defaultValue) const;
    float GetFloat(const std::string& key, float defaultValue) const;
    bool HasKey(const std::string& key) const { return Get(key).has_value(); }

    // Records: text under a key in one of kRecordTables, apart from the preferences. They have
    // the preferences' guarantees: a write is seen at once, is committed with them at the end
    // of the frame and stays pending while it cannot be. A table outside kRecordTables throws
    // std::invalid_argument. This base keeps records in memory; a store with a file overrides
    // all four.
    virtual std::optional<std::string> GetText(const std::string& table,
                                               const std::string& key) const;
    virtual void SetText(const std::string& table, const std::string& key, std::string value);
    virtual void EraseText(const std::string& table, const std::string& key);
    // The table's keys, in sorted order.
    virtual std::vector<std::string> TextKeys(const std::string& table) const;

    // Throws std::invalid_argument unless `table` is in kRecordTables.
    static void CheckTable(const std::string& table);

  protected:
    // Logs `line` the first time this store reports `what`; later reports of it stay quiet, so
    // a bad value read every frame does not flood the log.
    void ReportOnce(const std::string& what, const std::string& line) const;
    // How many records this base holds, in every table.
    std::size_t RecordCount() const;

  private:
    mutable std::set<std::string> reported_;
    std::map<std::string, std::map<std::string, std::string>> records_;
};

// In memory only: for tests, and the fallback when no file can be used (then `problem` says
// why, nothing counts as stored and every write stays pending).
class MemoryPrefsStore : public PrefsStore {
  public:
    MemoryPrefsStore() = default;
    explicit MemoryPrefsStore(std::string problem) : problem_(std::move(problem)) {}
    std::optional<PrefValue> Get(const std::string& key) const override;
    void SetInt(const std::string& key, int32_t value) override { Put(key, value); }
    void SetFloat(const std::string& key, float value) override { Put(key, value); }
    std::optional<PrefValue> Stored(const std::string& key) const override;
    PrefsStatus Status() const override;
    const std::string& Problem() const override { return problem_; }

  private:
    void Put(const std::string& key, PrefValue value);

    std::string problem_;
    std::map<std::string, PrefValue> values_;
    std::vector<std::string> order_;  // keys in the order of their first write
};

}  // namespace engine
