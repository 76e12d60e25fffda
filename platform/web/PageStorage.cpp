// The page's side of local storage, for LocalStoragePrefs.
#include "platform/web/PageStorage.h"

#include <emscripten/emscripten.h>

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
// The names of the items starting with `prefix`, one a line, into buf as for
// wl_js_storage_get; -2 when storage cannot be read.
EM_JS(int, wl_js_storage_names, (const char* prefix, char* buf, int cap), {
    var names = Module.wl.storageNames(UTF8ToString(prefix));
    if (names === null) {
        return -2;
    }
    var text = names.join('\n');
    var length = lengthBytesUTF8(text);
    if (length < cap) {
        stringToUTF8(text, buf, cap);
    }
    return length;
});
// Whether this tab still runs the game (another tab may have taken it over).
EM_JS(int, wl_js_store_owned, (), { return Module.wl.storeOwned === false ? 0 : 1; });
// clang-format on

namespace engine::web::page {

int StorageGet(const char* key, char* buf, int cap) {
    return wl_js_storage_get(key, buf, cap);
}
int StorageSet(const char* key, const char* value) {
    return wl_js_storage_set(key, value);
}
int StorageRemove(const char* key) {
    return wl_js_storage_remove(key);
}
int StorageNames(const char* prefix, char* buf, int cap) {
    return wl_js_storage_names(prefix, buf, cap);
}
int StorageAvailable() {
    return wl_js_storage_available();
}
int StoreOwned() {
    return wl_js_store_owned();
}

}  // namespace engine::web::page
