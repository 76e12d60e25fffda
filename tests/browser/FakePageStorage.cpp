/*
 * Stands in for the page's storage functions with one in-memory object that they all share through
 * Page(). A test changes its items and switches, and the next call sees the change. Results follow
 * the page's number codes: reads give a length or a negative code, writes and removals give 0 on
 * success.
 */
#include "tests/browser/FakePageStorage.h"

#include <cstring>
#include <string>

#include "platform/web/PageStorage.h"

namespace engine::web {
namespace testing {
namespace {

FakePageStorage& Page() {
    static FakePageStorage page;
    return page;
}

// As the page's side does: the text's length, copied when it fits with its terminator.
int CopyOut(const std::string& text, char* buf, int cap) {
    const int length = static_cast<int>(text.size());
    // Five characters need a cap of 6; with less, buf stays untouched and the caller learns the
    // length from the result.
    if (length < cap) {
        std::memcpy(buf, text.c_str(), text.size() + 1);
    }
    return length;
}

}  // namespace

FakePageStorage& FakePageStorage::Reset() {
    // Assigns in place, so references from earlier resets stay valid but see the emptied state.
    Page() = FakePageStorage{};
    return Page();
}

}  // namespace testing

namespace page {

using testing::Page;

int StorageGet(const char* key, char* buf, int cap) {
    if (!Page().available || Page().unreadable) {
        return -2;
    }
    const auto it = Page().items.find(key);
    return it == Page().items.end() ? -1 : testing::CopyOut(it->second, buf, cap);
}

int StorageSet(const char* key, const char* value) {
    if (!Page().available) {
        return 2;
    }
    if (Page().full) {
        return 1;
    }
    Page().items[key] = value;
    return 0;
}

int StorageRemove(const char* key) {
    if (!Page().available) {
        return 1;
    }
    // Removing an absent key also succeeds, and a full quota does not prevent removal.
    Page().items.erase(key);
    return 0;
}

int StorageNames(const char* prefix, char* buf, int cap) {
    if (!Page().available || Page().unreadable) {
        return -2;
    }
    std::string names;
    for (const auto& [name, value] : Page().items) {
        if (name.rfind(prefix, 0) == 0) {
            names += (names.empty() ? "" : "\n") + name;
        }
    }
    return testing::CopyOut(names, buf, cap);
}

int StorageAvailable() {
    return Page().available ? 1 : 0;
}

int StoreOwned() {
    return Page().owned ? 1 : 0;
}

}  // namespace page
}  // namespace engine::web
