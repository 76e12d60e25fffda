#pragma once
// The level recipe for one player's run of levels: which words a level draws, never one drawn
// recently. It is handed the random source it draws from and the memory of used words it
// reads and extends, so two runs can go on side by side without touching each other.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/LevelParams.h"
#include "content/RandomSource.h"

namespace wordloop {

class LevelRecipe {
  public:
    // `wordSource` draws words, `letterSource` shuffles them; `usedWords` is the memory.
    LevelRecipe(RandomSource& wordSource, RandomSource& letterSource,
                std::vector<std::string>& usedWords);

    // A new description of `level`: words drawn by the level table, none of them in the memory
    // beforehand (they are added to it in draw order), then shuffled.
    std::shared_ptr<LevelParams> GetLevelParams(int32_t level);

    // Forgets the 10 oldest used words once more than 50 are kept, so word draws always have
    // enough unused words. Called once per level set-up, before the draws.
    void ClearOldUsedWords() { TrimUsedWords(usedWords_); }
    static void TrimUsedWords(std::vector<std::string>& usedWords);

    // `cnt` distinct words of length `len` outside the memory, each added to it as it is
    // picked. A `cnt` of 0 or less returns nothing and draws nothing.
    std::vector<std::string> GetRandomWords(int32_t len, int32_t cnt);

  private:
    void AppendRandomWords(int32_t len, int32_t cnt, std::vector<std::string>& out);

    RandomSource& wordSource_;
    RandomSource& letterSource_;
    std::vector<std::string>& usedWords_;
};

}  // namespace wordloop
