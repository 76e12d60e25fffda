#include "content/Config.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "content/GameState.h"
#include "content/Util.h"
#include "rules/LevelTable.h"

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

namespace {

bool IsUsed(const std::vector<std::string>& usedWords, const std::string& word) {
    return std::find(usedWords.begin(), usedWords.end(), word) != usedWords.end();
}

// The draw loop only ends once it finds `cnt` unused words, so asking for more than remain
// would spin forever. Checks that enough remain; cheap unless the memory is unusually full.
void RequireEnoughUnused(const std::vector<std::string>& source, int32_t len, int32_t cnt) {
    const std::vector<std::string>& used = GameState::UsedWords;
    const auto sameLength = std::count_if(used.begin(), used.end(), [len](const std::string& w) {
        return w.size() == static_cast<std::size_t>(len);
    });
    if (static_cast<int64_t>(source.size()) - sameLength >= cnt) {
        return;
    }
    const auto unused = std::count_if(source.begin(), source.end(),
                                      [&](const std::string& w) { return !IsUsed(used, w); });
    if (unused < cnt) {
        throw std::out_of_range("only " + std::to_string(unused) + " unused " +
                                std::to_string(len) + "-letter words left, " + std::to_string(cnt) +
                                " asked for");
    }
}

}  // namespace

Config::StaticState& Config::State() {
    static StaticState state;
    return state;
}

RandomSource& Config::Rnd() {
    return State().rnd;
}

std::shared_ptr<const Settings> Config::GetSettings() {
    StaticState& state = State();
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

void Config::AppendRandomWords(int32_t len, int32_t cnt, std::vector<std::string>& out) {
    const std::vector<std::string>& source = ListFor(len);
    if (cnt <= 0) {
        return;
    }
    if (source.empty()) {
        throw std::out_of_range("no word list for length " + std::to_string(len));
    }
    RequireEnoughUnused(source, len, cnt);
    RandomSource& rnd = Rnd();
    std::vector<std::string>& used = GameState::UsedWords;
    const auto size = static_cast<int32_t>(source.size());
    for (int32_t found = 0; found < cnt;) {
        const std::string& word = source.at(static_cast<std::size_t>(rnd.Next(size)));
        if (IsUsed(used, word)) {
            continue;
        }
        used.push_back(word);
        out.push_back(word);
        ++found;
    }
}

std::vector<std::string> Config::GetRandomWords(int32_t len, int32_t cnt) {
    std::vector<std::string> result;
    if (cnt > 0) {
        result.reserve(static_cast<std::size_t>(cnt));
    }
    AppendRandomWords(len, cnt, result);
    return result;
}

std::shared_ptr<LevelParams> Config::GetLevelParams(int32_t level) {
    const rules::LevelRow& row = rules::LevelRowFor(level);
    int32_t total = 0;
    for (const rules::WordDraw& draw : row.draws) {
        total += draw.count;
    }
    auto params = std::make_shared<LevelParams>();
    params->words.reserve(static_cast<std::size_t>(total));
    for (const rules::WordDraw& draw : row.draws) {
        AppendRandomWords(draw.length, draw.count, params->words);
    }
    Util::Shuffle(params->words);
    return params;
}

}  // namespace wordloop
