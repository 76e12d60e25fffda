#pragma once
// Stored preferences: 32-bit integers and floats under string keys, with a default on every read.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>

namespace engine {

using PrefValue = std::variant<int32_t, float>;

class PrefsStore {
  public:
    virtual ~PrefsStore() = default;
    // The stored value, or nullopt when the key is missing.
    virtual std::optional<PrefValue> Get(const std::string& key) const = 0;
    // Every write is durable when it returns (one committed transaction each).
    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;

    // Typed reads with a default: a missing key, or a value of the other type, reads as the
    // default (the latter also logs one line per key, since the game never mixes types).
    int32_t GetInt(const std::string& key, int32_t defaultValue) const;
    float GetFloat(const std::string& key, float defaultValue) const;
    bool HasKey(const std::string& key) const { return Get(key).has_value(); }

  protected:
    // Logs `line` the first time this store reports `what`; later reports of it stay quiet, so
    // a bad value read every frame does not flood the log.
    void ReportOnce(const std::string& what, const std::string& line) const;

  private:
    mutable std::set<std::string> reported_;
};

// In memory only: for tests, and the fallback when no file can be used.
class MemoryPrefsStore : public PrefsStore {
  public:
    std::optional<PrefValue> Get(const std::string& key) const override;
    void SetInt(const std::string& key, int32_t value) override { values_[key] = value; }
    void SetFloat(const std::string& key, float value) override { values_[key] = value; }

  private:
    std::map<std::string, PrefValue> values_;
};

}  // namespace engine
