#pragma once
// The page's local storage as the store sees it: its JavaScript side in the browser build
// (PageStorage.cpp), a double in the native tests. Keys and values are UTF-8 without NUL.
namespace engine::web::page {

// Writes the item's text into buf (up to cap bytes with the terminator) and returns its
// length in bytes; -1 when there is no such item, -2 when storage cannot be read.
int StorageGet(const char* key, char* buf, int cap);
// 0 when stored; 1 when storage is full, 2 when it refused for another reason.
int StorageSet(const char* key, const char* value);
// 0 when removed (or already missing), 1 otherwise.
int StorageRemove(const char* key);
// The names of the items that start with `prefix`, one a line, into buf as StorageGet does;
// -2 when storage cannot be read.
int StorageNames(const char* prefix, char* buf, int cap);
// 1 when the page has local storage at all.
int StorageAvailable();
// 1 while this tab runs the game (another tab may have taken it over).
int StoreOwned();

}  // namespace engine::web::page
