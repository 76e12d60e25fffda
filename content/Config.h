#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/LevelParams.h"
#include "content/LevelRecipe.h"
#include "content/RandomSource.h"
#include "content/Settings.h"

namespace wordloop {

// The level recipe and the shared settings. Its state (the word random source, then the six
// word lists) is made at the first use of any operation and kept for the whole process.
class Config {
  public:
    Config() = delete;

    // A new description of `level`: words drawn by the level table, none of them in
    // GameState::UsedWords beforehand (they are added to it in draw order), then shuffled.
    static std::shared_ptr<LevelParams> GetLevelParams(int32_t level);

    // The one shared settings record; the same record on every call.
    static std::shared_ptr<const Settings> GetSettings();

    // The recipe the game plays by: Config's word source, Util's letter source and
    // GameState::UsedWords.
    static LevelRecipe Recipe();

    // The word random source, made at the first use.
    static RandomSource& Rnd();

    // The list for `len`, or an empty list when no list has that length.
    static const std::vector<std::string>& ListFor(int32_t len);

    // The built-in word lists, by word length, each in ascending order.
    static const std::vector<std::string>& len3List();
    static const std::vector<std::string>& len4List();
    static const std::vector<std::string>& len5List();
    static const std::vector<std::string>& len6List();
    static const std::vector<std::string>& len7List();
    static const std::vector<std::string>& len8List();

  private:
    friend class ContentTesting;

    struct StaticState;
    static StaticState& State();
    // `cnt` distinct words of length `len` outside GameState::UsedWords, each added to it as
    // it is picked. A `cnt` of 0 or less returns nothing and draws nothing.
    static std::vector<std::string> GetRandomWords(int32_t len, int32_t cnt);

    static std::vector<std::string> GetAllLen3Words();
    static std::vector<std::string> GetAllLen4Words();
    static std::vector<std::string> GetAllLen5Words();
    static std::vector<std::string> GetAllLen6Words();
    static std::vector<std::string> GetAllLen7Words();
    static std::vector<std::string> GetAllLen8Words();
};

}  // namespace wordloop
