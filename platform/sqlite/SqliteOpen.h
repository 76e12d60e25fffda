#pragma once
// Opening the preferences file: checks, the journal mode, and what happens to a file that is
// damaged or not ours. Safe to run off the frame thread (the launch's background wait).
#include <string>

#include "platform/sqlite/SqliteHandles.h"

namespace engine::sqlite {

struct OpenOutcome {
    enum class Kind {
        Ready,     // `db` is open (read-only when `readOnly`)
        Busy,      // another process holds a lock: try again later
        Unusable,  // no file can be used: `reason` says why
    };
    Kind kind = Kind::Unusable;
    Database db;
    bool readOnly = false;
    std::string reason;  // Unusable, Busy, or why a Ready store is read-only
    bool retry = false;  // Unusable for now (the disk is full): worth trying again later
};

// `path` is absolute and is a regular file or missing, in a folder that exists. At launch
// (`atLaunch`) a damaged or foreign file is salvaged and kept aside; a later reopen never
// moves anything.
OpenOutcome OpenPrefsFile(const std::string& path, LockWait& wait, bool atLaunch);

// Why a file a user named is not a preferences database we may use, or "" when it may be
// used (missing, empty, damaged, or holding our `prefs` table, any of our record tables and
// nothing else, each in our shape, journal applied). Touches nothing, journal included.
std::string ForeignFileReason(const std::string& path);

}  // namespace engine::sqlite
