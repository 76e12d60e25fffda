#include "gameplay/LevelStore.h"

#include "services/Pref.h"

namespace wordloop {

int32_t PrefLevelStore::GetLevel() const {
    return Pref::GetLevel();
}

void PrefLevelStore::SetLevel(int32_t level) {
    Pref::SetLevel(level);
}

}  // namespace wordloop
