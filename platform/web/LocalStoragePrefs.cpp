#include "platform/web/LocalStoragePrefs.h"

#include <emscripten/emscripten.h>

#include <vector>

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
// 0 when stored; otherwise the reason is logged by the page and 1 is returned.
EM_JS(int, wl_js_storage_set, (const char* key, const char* value), {
    var storage = Module.wl.storage;
    if (!storage) {
        return 1;
    }
    try {
        storage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 0;
    } catch (e) {
        console.warn('wordloop: storage refused a write: ' + e);
        return 1;
    }
});
EM_JS(int, wl_js_storage_available, (), { return Module.wl.storage ? 1 : 0; });
// clang-format on

namespace engine::web {
namespace {

// The item's text; nullopt when missing or unreadable (`unreadable` tells which).
std::optional<std::string> ReadItem(const std::string& key, bool& unreadable) {
    std::vector<char> buf(64);
    for (;;) {
        const int n = wl_js_storage_get(key.c_str(), buf.data(), static_cast<int>(buf.size()));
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

}  // namespace

LocalStoragePrefs::LocalStoragePrefs() : available_(wl_js_storage_available() != 0) {
    if (!available_) {
        Log::Line(
            "Prefs: the page's local storage cannot be used; settings and progress last only "
            "until the page closes");
    }
}

std::optional<PrefValue> LocalStoragePrefs::Get(const std::string& key) const {
    if (const auto it = unsaved_.find(key); it != unsaved_.end()) {
        return it->second;
    }
    if (!available_) {
        return std::nullopt;
    }
    bool unreadable = false;
    const std::optional<std::string> text = ReadItem(key, unreadable);
    if (!text) {
        if (unreadable) {
            ReportOnce("read", "Prefs: the page's local storage cannot be read");
        }
        return std::nullopt;
    }
    std::optional<PrefValue> value = DecodePref(*text);
    if (!value) {
        ReportOnce("bad:" + key, "Prefs: the stored value of '" + key + "' is not understood ('" +
                                     text->substr(0, 40) + "'); reading the default");
    }
    return value;
}

void LocalStoragePrefs::Set(const std::string& key, const PrefValue& value) {
    if (available_ && wl_js_storage_set(key.c_str(), EncodePref(value).c_str()) == 0) {
        unsaved_.erase(key);
        return;
    }
    if (available_) {
        ReportOnce("write", "Prefs: the page's local storage refused a write; '" + key +
                                "' and later refused values last only until the page closes");
    }
    unsaved_[key] = value;
}

}  // namespace engine::web
