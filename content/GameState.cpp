/*
 * Replaces the current level description and trims used words by LevelRecipe's rule, keeping one
 * limit for both.
 */
#include "content/GameState.h"

#include <utility>

#include "content/LevelRecipe.h"

namespace wordloop {

void GameState::SetLvlParams(std::shared_ptr<LevelParams> lvlParams) {
    currentLvlParams = std::move(lvlParams);
}

void GameState::ClearOldUsedWords() {
    LevelRecipe::TrimUsedWords(UsedWords);
}

}  // namespace wordloop
