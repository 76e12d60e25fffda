#pragma once
// Levels for exercising the solver without the game's content: the level table's bands with the
// word lengths they draw, a few dozen sample words per length, and the rules' letter deal drawing
// from a seeded generator.
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace wordloop {

struct LevelBand {
    int32_t firstLevel = 0;
    int32_t lastLevel = 0;         // inclusive; 0 for the open-ended last band
    std::vector<int32_t> lengths;  // one entry per word, in draw order

    std::string Name() const;  // "1-3", "201+"
};

class SampleLevels {
  public:
    // The words of one length to draw from.
    using WordPool = std::function<const std::vector<std::string>&(int32_t length)>;

    static const std::vector<LevelBand>& Bands();
    static const std::vector<std::string>& Words(int32_t length);

    // Distinct random words with the given lengths, in that order, from `pool` (by default
    // the sample words above; the game's own lists fit as well).
    static std::vector<std::string> PickWords(const std::vector<int32_t>& lengths,
                                              std::mt19937& rng, const WordPool& pool = Words);
    // The rules' deal of `words` (no word readable), every number plain modulo from `rng`.
    static std::vector<std::string> Deal(const std::vector<std::string>& words, std::mt19937& rng);
};

}  // namespace wordloop
