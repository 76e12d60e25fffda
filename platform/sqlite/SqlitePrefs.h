#pragma once
// The desktop store: one SQLite database,
//   CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID
// integers stored as INTEGER and floats as REAL. Every write is its own committed transaction,
// through prepared statements. A second process on the same file waits instead of failing.
#include <memory>
#include <string>

#include "platform/engine/Prefs.h"

namespace engine {

// The default location: $XDG_DATA_HOME/wordloop/prefs.sqlite3, else
// ~/.local/share/wordloop/prefs.sqlite3 (a relative $XDG_DATA_HOME is ignored). Empty when
// neither variable is set; opening "" gives the in-memory store with one log line.
std::string DefaultPrefsPath();

// Opens (creating if needed) the store at `path`. Never throws and never loses a good file:
// - a file that is corrupt or not a database: one log line, the file is moved aside as
//   "<path>.corrupt-<timestamp>", and a fresh store is created in its place;
// - a location that cannot be written: one log line, and an in-memory store for this run;
// - a file that can be read but not written: its values are read, and changes are kept in
//   memory for this run (one log line);
// - a write that fails later (disk full, file gone read-only): one log line per kind of
//   failure, and the value is kept in memory for this run, so reads stay consistent.
// Folders on the way to `path` are made as needed.
std::unique_ptr<PrefsStore> OpenSqlitePrefs(const std::string& path);

}  // namespace engine
