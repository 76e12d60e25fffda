#pragma once
// Reads a preferences database the way a next launch would find it, without the game: a copy
// of the file and of any journal left beside it is opened (so that the game itself, not this
// check, is the first to recover the original), checked for integrity and read.
#include <string>

#include "tests/player/GameView.h"

namespace wordloop::player {

struct StoredPrefs {
    bool intact = false;
    std::string problem;       // why not, when not
    bool journalLeft = false;  // a write was cut off: the next open rolls it back
    PrefsView values;
};

// `scratch`: a folder for the copy (emptied first). A missing file reads as an empty store.
StoredPrefs ReadStoredPrefs(const std::string& path, const std::string& scratch);

// Stored values as the game may hold them: the level 1 or more, the tutorial flag 0 or 1, the
// volumes from 0 to 1 and the counter from 0 to 4 (4 only when the process died between the
// fourth Next and the reset that follows it). Empty when they are, else what is wrong.
std::string CheckPlausible(const PrefsView& prefs);

}  // namespace wordloop::player
