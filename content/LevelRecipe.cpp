/*
 * Builds a level's words by drawing from the list for each length, rejecting words found in the
 * used-word memory, and shuffling the result. Both public draws go through AppendRandomWords,
 * which records each pick at once, so the memory also keeps repeats out of a single level.
 * Trimming is a separate step for the caller; drawing never trims.
 */
#include "content/LevelRecipe.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

#include "content/Config.h"
#include "rules/LevelTable.h"
#include "rules/Shuffle.h"

namespace wordloop {

namespace {

constexpr std::size_t kMaxKeptWords = 50;
constexpr std::ptrdiff_t kWordsForgotten = 10;

bool IsUsed(const std::vector<std::string>& usedWords, const std::string& word) {
    return std::find(usedWords.begin(), usedWords.end(), word) != usedWords.end();
}

// The draw loop only ends once it finds `cnt` unused words, so asking for more than remain
// would spin forever. Checks that enough remain; cheap unless the memory is unusually full.
void RequireEnoughUnused(const std::vector<std::string>& source,
                         const std::vector<std::string>& used, int32_t len, int32_t cnt) {
    // Each used word rules out at most one entry of a list without repeats, so this gives a cheap
    // lower bound. With 100 words listed and 12 used ones of that length, at least 88 remain and a
    // request for 4 passes without the full scan.
    const auto sameLength = std::count_if(used.begin(), used.end(), [len](const std::string& w) {
        return w.size() == static_cast<std::size_t>(len);
    });
    if (static_cast<int64_t>(source.size()) - sameLength >= cnt) {
        return;
    }
    // The cheap count may include used words that are not in this list, so only this exact count
    // can refuse the request.
    const auto unused = std::count_if(source.begin(), source.end(),
                                      [&](const std::string& w) { return !IsUsed(used, w); });
    if (unused < cnt) {
        throw std::out_of_range("only " + std::to_string(unused) + " unused " +
                                std::to_string(len) + "-letter words left, " + std::to_string(cnt) +
                                " asked for");
    }
}

}  // namespace

// Keeps references to all three arguments, so they must outlive the recipe.
LevelRecipe::LevelRecipe(RandomSource& wordSource, RandomSource& letterSource,
                         std::vector<std::string>& usedWords)
    : wordSource_(wordSource), letterSource_(letterSource), usedWords_(usedWords) {}

void LevelRecipe::TrimUsedWords(std::vector<std::string>& usedWords) {
    // At 50 words nothing is forgotten; 51 become 41. New picks are appended, so the front holds
    // the oldest.
    if (usedWords.size() > kMaxKeptWords) {
        usedWords.erase(usedWords.begin(), usedWords.begin() + kWordsForgotten);
    }
}

void LevelRecipe::AppendRandomWords(int32_t len, int32_t cnt, std::vector<std::string>& out) {
    const std::vector<std::string>& source = Config::ListFor(len);
    if (cnt <= 0) {
        return;
    }
    if (source.empty()) {
        throw std::out_of_range("no word list for length " + std::to_string(len));
    }
    // Throws before the first draw of this length, so a refused request takes no number from the
    // source.
    RequireEnoughUnused(source, usedWords_, len, cnt);
    const auto size = static_cast<int32_t>(source.size());
    for (int32_t found = 0; found < cnt;) {
        // Refers into the word list, not the memory, so growing usedWords_ below cannot invalidate
        // it.
        const std::string& word = source.at(static_cast<std::size_t>(wordSource_.Next(size)));
        if (IsUsed(usedWords_, word)) {
            continue;
        }
        usedWords_.push_back(word);
        out.push_back(word);
        ++found;
    }
}

std::vector<std::string> LevelRecipe::GetRandomWords(int32_t len, int32_t cnt) {
    std::vector<std::string> result;
    if (cnt > 0) {
        result.reserve(static_cast<std::size_t>(cnt));
    }
    AppendRandomWords(len, cnt, result);
    return result;
}

std::shared_ptr<LevelParams> LevelRecipe::GetLevelParams(int32_t level) {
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
    rules::Shuffle(params->words, letterSource_);
    return params;
}

}  // namespace wordloop
