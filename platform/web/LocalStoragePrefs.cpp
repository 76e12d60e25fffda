#include "platform/web/LocalStoragePrefs.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/web/PrefCodec.h"

// clang-format off
// Writes the item's text into buf (up to cap bytes with the terminator) and returns its
// length in bytes; -1 when there is no such item, -2 when storage cannot be read.
EM_JS(int, wl_js_storage_get, (const char* key, char* buf, int cap), {
    var storage = Module.wl.storage;
    if (!storage) {
        return -2;
    }
    var value;
    try {
        value = storage.getItem(UTF8ToString(key));
    } catch (e) {
        return -2;
    }
    if (value === null) {
        return -1;
    }
    var length = lengthBytesUTF8(value);
    if (length < cap) {
        stringToUTF8(value, buf, cap);
    }
    return length;
});
// 0 when stored; 1 when storage is full, 2 when it refused for another reason (logged once).
EM_JS(int, wl_js_storage_set, (const char* key, const char* value), {
    var storage = Module.wl.storage;
    if (!storage) {
        return 2;
    }
    try {
        storage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 0;
    } catch (e) {
        if (!Module.wl.storageWarned) {
            Module.wl.storageWarned = true;
            console.warn('wordloop: storage refused a write: ' + e);
        }
        var full = e && (e.name === 'QuotaExceededError' || e.code === 22);
        return full ? 1 : 2;
    }
});
// 0 when removed (or already missing), 1 otherwise.
EM_JS(int, wl_js_storage_remove, (const char* key), {
    try {
        Module.wl.storage.removeItem(UTF8ToString(key));
        return 0;
    } catch (e) {
        return 1;
    }
});
EM_JS(int, wl_js_storage_available, (), { return Module.wl.storage ? 1 : 0; });
// Whether this tab still runs the game (another tab may have taken it over).
EM_JS(int, wl_js_store_owned, (), { return Module.wl.storeOwned === false ? 0 : 1; });
// clang-format on

namespace engine::web {
namespace {

constexpr const char* kFullProblem = "the browser's storage is full";
constexpr const char* kRefusedProblem = "the browser refuses to store anything for this page";
constexpr const char* kUnreadableProblem =
    "the browser's storage could not be read, so nothing is saved until the page is reloaded";
constexpr const char* kOffProblem = "the browser's storage is switched off for this page";
constexpr const char* kOtherTabProblem = "Wordloop is open in another tab";

// The item's text; nullopt when missing or unreadable (`unreadable` tells which).
std::optional<std::string> ReadItem(const std::string& name, bool& unreadable) {
    std::vector<char> buf(64);
    for (;;) {
        const int n = wl_js_storage_get(name.c_str(), buf.data(), static_cast<int>(buf.size()));
        if (n < 0) {
            unreadable = n == -2;
            return std::nullopt;
        }
        if (static_cast<std::size_t>(n) < buf.size()) {
            return std::string(buf.data(), static_cast<std::size_t>(n));
        }
        buf.resize(static_cast<std::size_t>(n) + 1);
    }
}

std::string Prefixed(const std::string& key) {
    return LocalStoragePrefs::kPrefix + key;
}

}  // namespace

LocalStoragePrefs::LocalStoragePrefs() {
    if (wl_js_storage_available() == 0) {
        mode_ = PrefsStatus::Mode::Memory;
        problem_ = kOffProblem;
        Log::Line(
            "Prefs: the page's local storage cannot be used; settings and progress last only "
            "until the page closes");
    }
}

void LocalStoragePrefs::TurnReadOnly(std::string problem) const {
    if (mode_ != PrefsStatus::Mode::File) {
        return;
    }
    mode_ = PrefsStatus::Mode::ReadOnly;
    problem_ = std::move(problem);
    Log::Line("Prefs: " + problem_ + "; changed values last only until the page closes");
}

std::optional<std::string> LocalStoragePrefs::ReadText(const std::string& key) const {
    if (mode_ == PrefsStatus::Mode::Memory) {
        return std::nullopt;
    }
    bool unreadable = false;
    if (std::optional<std::string> text = ReadItem(Prefixed(key), unreadable)) {
        return text;
    }
    if (!unreadable) {
        // An older version kept its values under the bare key; a bare item this store cannot
        // decode belongs to someone else on this origin.
        std::optional<std::string> old = ReadItem(key, unreadable);
        if (old && DecodePref(*old)) {
            if (std::find(toMove_.begin(), toMove_.end(), key) == toMove_.end()) {
                toMove_.push_back(key);
            }
            return old;
        }
    }
    if (unreadable) {
        TurnReadOnly(kUnreadableProblem);
    }
    return std::nullopt;
}

std::optional<PrefValue> LocalStoragePrefs::Stored(const std::string& key) const {
    const std::optional<std::string> text = ReadText(key);
    if (!text) {
        return std::nullopt;
    }
    std::optional<PrefValue> value = DecodePref(*text);
    if (!value) {
        ReportOnce("bad:" + key, "Prefs: the stored value of '" + key + "' is not understood ('" +
                                     text->substr(0, 40) + "'); reading the default");
    }
    return value;
}

std::optional<PrefValue> LocalStoragePrefs::Get(const std::string& key) const {
    for (const auto& [pendingKey, value] : pending_) {
        if (pendingKey == key) {
            return value;
        }
    }
    return Stored(key);
}

void LocalStoragePrefs::Put(const std::string& key, const PrefValue& value) {
    for (auto& [pendingKey, pendingValue] : pending_) {
        if (pendingKey == key) {
            pendingValue = value;  // a slider's drag: one write of its last value
            return;
        }
    }
    pending_.emplace_back(key, value);
}

void LocalStoragePrefs::MoveOldItems() {
    while (!toMove_.empty()) {
        const std::string key = toMove_.front();
        bool unreadable = false;
        const std::optional<std::string> old = ReadItem(key, unreadable);
        const std::optional<std::string> current = ReadItem(Prefixed(key), unreadable);
        if (unreadable) {
            return;
        }
        if (old && !current && wl_js_storage_set(Prefixed(key).c_str(), old->c_str()) != 0) {
            return;  // storage full: the bare item still holds it; tried again later
        }
        if (old && DecodePref(*old)) {
            wl_js_storage_remove(key.c_str());
        }
        toMove_.erase(toMove_.begin());
    }
}

void LocalStoragePrefs::Flush() {
    if (mode_ == PrefsStatus::Mode::File && wl_js_store_owned() == 0) {
        TurnReadOnly(kOtherTabProblem);
    }
    if (mode_ != PrefsStatus::Mode::File) {
        return;
    }
    MoveOldItems();
    bool wrote = false;
    while (!pending_.empty()) {
        const auto& [key, value] = pending_.front();
        const int result = wl_js_storage_set(Prefixed(key).c_str(), EncodePref(value).c_str());
        if (result != 0) {
            const std::string problem = result == 1 ? kFullProblem : kRefusedProblem;
            if (problem_ != problem) {
                problem_ = problem;
                Log::Line("Prefs: " + problem_ +
                          "; changed values are kept and saved as soon as "
                          "it takes them");
            }
            break;
        }
        // A value moved from an older version's item is superseded now.
        toMove_.erase(std::remove(toMove_.begin(), toMove_.end(), key), toMove_.end());
        pending_.erase(pending_.begin());
        wrote = true;
    }
    if (wrote) {
        ++commits_;
    }
    if (pending_.empty() && !problem_.empty()) {
        problem_.clear();
        Log::Line("Prefs: the browser's storage takes changes again; everything is saved");
    }
}

PrefsStatus LocalStoragePrefs::Status() const {
    PrefsStatus status;
    status.mode = mode_;
    status.problem = problem_;
    status.pending = pending_;
    status.commits = commits_;
    return status;
}

}  // namespace engine::web
