#pragma once

// Test-only access to the level content's hidden state. The game never includes this.
//
// Forcing known deals: script the source whose numbers an operation takes, e.g.
//   ContentTesting::WordRandom().ScriptForTests({0, 5});    // word picks: list indexes
//   ContentTesting::LetterRandom().ScriptForTests({1, 0});  // shuffles and filler letters
// Word draws take only word numbers; Util::Shuffle and Util::GetRandLetter take only letter
// numbers: a shuffle of m elements takes m - 1, a filler letter one (its index in
// rules::kFillerBag), a word pick one per attempt (a pick of a used word is discarded and picks
// again), a draw of 0 words none. Config::GetLevelParams takes the word numbers of its draws,
// then word count - 1 letter numbers for the final shuffle.
// RandomSource::Consumed() tells how many numbers were taken.

#include <cstdint>
#include <string>
#include <vector>

#include "content/Config.h"
#include "content/GameState.h"
#include "content/RandomSource.h"
#include "content/Util.h"

namespace wordloop {

class ContentTesting {
  public:
    ContentTesting() = delete;

    // Config's word source (makes Config's state if it is not made yet).
    static RandomSource& WordRandom() { return Config::Rnd(); }
    // Util's letter source (makes Util's state if it is not made yet).
    static RandomSource& LetterRandom() { return Util::Rnd(); }

    static std::vector<std::string> GetRandomWords(int32_t len, int32_t cnt) {
        return Config::GetRandomWords(len, cnt);
    }

    // Back to launch values: state Tutorial, no level, no used words; scripts dropped.
    static void Reset() {
        GameState::currentState = GameState::Tutorial;
        GameState::currentLvlParams.reset();
        GameState::UsedWords.clear();
        WordRandom().StopScriptForTests();
        LetterRandom().StopScriptForTests();
    }
};

}  // namespace wordloop
