#pragma once
// The desktop store: one SQLite database in WAL mode,
//   CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID
// integers stored as INTEGER and floats as REAL, and beside it one table per record table
// (kRecordTables), each
//   CREATE TABLE <name> (key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID
// The frame thread never waits on it for more than a few milliseconds: writes, preferences and
// records alike, are committed together at the end of each frame in one transaction (one
// commit however often a key changed), and a write that cannot be made then (another program
// holds the file, the disk is full) stays pending and is tried again on later frames and at
// exit.
#include <memory>
#include <string>

#include "platform/engine/Prefs.h"

namespace engine {

// The default location: $XDG_DATA_HOME/wordloop/prefs.sqlite3, else
// ~/.local/share/wordloop/prefs.sqlite3 (a relative $XDG_DATA_HOME is ignored). Empty when
// neither variable is set; opening "" gives the in-memory store with one log line.
std::string DefaultPrefsPath();

// Opens (creating if needed) the store at `path`. Never throws and never loses a good file:
// - a file that is damaged or not a database: one log line; every row that can still be read
//   (preferences and records) is saved into a fresh store in its place, and the original is kept,
//   byte for byte with its journals, as "<path>.corrupt-<timestamp>";
// - a location that cannot be written: one log line, and an in-memory store for this run;
// - a file that can be read but not written (or beside which nothing can be written): its
//   values are read, and changes stay pending (one log line);
// - a file locked by another program: it is waited for in the background and its values are
//   taken as soon as they can be read.
// Folders on the way to `path` are made as needed.
std::unique_ptr<PrefsStore> OpenSqlitePrefs(const std::string& path);

// Why a file the user named is no preferences file of ours, so that it must be left alone:
// "" when it may be used (missing, empty, damaged, or holding our `prefs` table, any of our
// record tables and nothing else, each in our shape, with its journal applied).
std::string ForeignPrefsFile(const std::string& path);

}  // namespace engine
