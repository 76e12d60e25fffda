#pragma once
// The page's local storage for the native tests of the browser store: items in memory, and
// switches for what a browser does to a page (a full quota, reads that throw, storage switched
// off, another tab taking the game over).
#include <map>
#include <string>

namespace engine::web::testing {

struct FakePageStorage {
    std::map<std::string, std::string> items;
    bool available = true;
    bool full = false;
    bool unreadable = false;
    bool owned = true;

    // The one the store's calls reach, emptied and reset.
    static FakePageStorage& Reset();
};

}  // namespace engine::web::testing
