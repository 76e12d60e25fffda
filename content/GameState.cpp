#include "content/GameState.h"

#include <cstddef>
#include <utility>

namespace wordloop {

namespace {

constexpr std::size_t kMaxKeptWords = 50;
constexpr std::ptrdiff_t kWordsForgotten = 10;

}  // namespace

void GameState::SetLvlParams(std::shared_ptr<LevelParams> lvlParams) {
    currentLvlParams = std::move(lvlParams);
}

void GameState::ClearOldUsedWords() {
    if (UsedWords.size() > kMaxKeptWords) {
        UsedWords.erase(UsedWords.begin(), UsedWords.begin() + kWordsForgotten);
    }
}

}  // namespace wordloop
