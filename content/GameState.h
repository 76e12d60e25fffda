#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/LevelParams.h"

namespace wordloop {

// Where play stands, for the whole process: the play state, the level on the board and the
// memory of recently drawn words. Nothing here is stored between launches.
class GameState {
  public:
    // The numbers are fixed, including those of Pause and RetryAwait, which play never enters.
    enum States : int32_t { Tutorial = 0, Active = 1, Pause = 2, NextAwait = 3, RetryAwait = 4 };

    GameState() = delete;

    static void SetState(States state) { currentState = state; }
    static States GetState() { return currentState; }
    static bool IsState(States state) { return currentState == state; }
    // Only an active game lets a tile press start a move.
    static bool IsActive() { return currentState == Active; }

    static void SetLvlParams(std::shared_ptr<LevelParams> lvlParams);
    static std::shared_ptr<LevelParams> GetLevelParams() { return currentLvlParams; }

    // Forgets the 10 oldest used words once more than 50 are kept, so word draws always have
    // enough unused words. Called once per level set-up, before the draws.
    static void ClearOldUsedWords();

    // Words drawn for recent levels, oldest first, without duplicates. The level recipe
    // reads it and appends to it.
    static inline std::vector<std::string> UsedWords;

  private:
    friend class ContentTesting;

    static inline States currentState = Tutorial;
    static inline std::shared_ptr<LevelParams> currentLvlParams;
};

}  // namespace wordloop
