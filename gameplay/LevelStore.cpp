/*
 * Passes the level straight to Pref, but lets board calls reach BoardRecord only while
 * keepsBoards_ is on; otherwise GetBoard returns nothing and the other two do nothing.
 */
#include "gameplay/LevelStore.h"

#include "services/BoardRecord.h"
#include "services/Pref.h"

namespace wordloop {

int32_t PrefLevelStore::GetLevel() const {
    return Pref::GetLevel();
}

void PrefLevelStore::SetLevel(int32_t level) {
    Pref::SetLevel(level);
}

std::optional<std::string> PrefLevelStore::GetBoard() const {
    return keepsBoards_ ? BoardRecord::Get() : std::nullopt;
}

void PrefLevelStore::SetBoard(const std::string& text) {
    if (keepsBoards_) {
        BoardRecord::Set(text);
    }
}

void PrefLevelStore::EraseBoard() {
    if (keepsBoards_) {
        BoardRecord::Erase();
    }
}

}  // namespace wordloop
