/*
 * Keeps the process-wide word source, settings record and six word lists behind one function-local
 * static, and builds levels through a recipe made afresh for each call. The accessors reach their
 * data through State(), so whichever runs first builds all the lists. A recipe holds references,
 * not copies, so draws made through separate recipes still advance the same sources and extend the
 * same GameState::UsedWords.
 */
#include "content/Config.h"

#include <string>

#include "content/GameState.h"
#include "content/LevelRecipe.h"
#include "content/Util.h"

namespace wordloop {

// Member order is creation order: the word source first, then the lists from 3 to 8 letters.
struct Config::StaticState {
    RandomSource rnd;
    std::shared_ptr<const Settings> settingsInstance;
    const std::vector<std::string> len3List = GetAllLen3Words();
    const std::vector<std::string> len4List = GetAllLen4Words();
    const std::vector<std::string> len5List = GetAllLen5Words();
    const std::vector<std::string> len6List = GetAllLen6Words();
    const std::vector<std::string> len7List = GetAllLen7Words();
    const std::vector<std::string> len8List = GetAllLen8Words();
};

Config::StaticState& Config::State() {
    // Built on the first call rather than at program start, so static initialisers in other source
    // files can call in without depending on link order.
    static StaticState state;
    return state;
}

RandomSource& Config::Rnd() {
    return State().rnd;
}

std::shared_ptr<const Settings> Config::GetSettings() {
    StaticState& state = State();
    // Made on first request; callers then share ownership of one const record, so a pointer they
    // keep stays valid.
    if (!state.settingsInstance) {
        state.settingsInstance = std::make_shared<const Settings>();
    }
    return state.settingsInstance;
}

const std::vector<std::string>& Config::len3List() {
    return State().len3List;
}
const std::vector<std::string>& Config::len4List() {
    return State().len4List;
}
const std::vector<std::string>& Config::len5List() {
    return State().len5List;
}
const std::vector<std::string>& Config::len6List() {
    return State().len6List;
}
const std::vector<std::string>& Config::len7List() {
    return State().len7List;
}
const std::vector<std::string>& Config::len8List() {
    return State().len8List;
}

const std::vector<std::string>& Config::ListFor(int32_t len) {
    // Handed out by reference for lengths outside 3 to 8, so it must be static: a plain local
    // would leave the caller with a dangling reference.
    static const std::vector<std::string> none;
    const StaticState& state = State();
    switch (len) {
        case 3:
            return state.len3List;
        case 4:
            return state.len4List;
        case 5:
            return state.len5List;
        case 6:
            return state.len6List;
        case 7:
            return state.len7List;
        case 8:
            return state.len8List;
        default:
            return none;
    }
}

LevelRecipe Config::Recipe() {
    return LevelRecipe(Rnd(), Util::Rnd(), GameState::UsedWords);
}

std::vector<std::string> Config::GetRandomWords(int32_t len, int32_t cnt) {
    return Recipe().GetRandomWords(len, cnt);
}

std::shared_ptr<LevelParams> Config::GetLevelParams(int32_t level) {
    return Recipe().GetLevelParams(level);
}

}  // namespace wordloop
