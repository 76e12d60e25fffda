#pragma once
// Whether the board spells every target word at once, each in tiles of its own, whatever the
// marks say. Matching with carried marks can hold a plainly spelled word back (a tile still
// marked for a word found elsewhere, or an earlier word's first reading taking a tile a later
// word needs); a board that reads in full must still end the level.
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/BoardSize.h"
#include "rules/MatchResult.h"
#include "rules/Reading.h"

namespace wordloop::rules {

namespace full_spelling {

// The first choice of one reading per word, words in list order and each word's readings in
// visiting order, that shares no tile: a depth-first search in exactly that order.
template <class LetterAt>
class Search {
  public:
    Search(const std::vector<std::string>& words, LetterAt& letterAt)
        : words_(words), letterAt_(letterAt) {}

    // The cells of the choice, word by word in list order, or nothing when there is none.
    std::optional<std::vector<MatchedCell>> Run() {
        if (!Place(0)) {
            return std::nullopt;
        }
        return chosen_;
    }

  private:
    bool Place(std::size_t wi) {
        if (wi == words_.size()) {
            return true;
        }
        const std::string& w = words_[wi];
        const auto len = static_cast<int32_t>(w.size());
        return VisitReadings(len, [&](int32_t x, int32_t y, auto way) {
            constexpr int32_t dx = decltype(way)::dx;
            constexpr int32_t dy = decltype(way)::dy;
            for (int32_t k = 0; k < len; ++k) {
                const int32_t cx = x + dx * k;
                const int32_t cy = y + dy * k;
                const std::string_view letter = letterAt_(cx, cy);
                if (taken_.test(static_cast<std::size_t>(CellOf(cx, cy))) || letter.size() != 1 ||
                    letter[0] != w[static_cast<std::size_t>(k)]) {
                    return false;
                }
            }
            for (int32_t k = 0; k < len; ++k) {
                taken_.set(static_cast<std::size_t>(CellOf(x + dx * k, y + dy * k)));
                chosen_.push_back(MatchedCell{x + dx * k, y + dy * k, wi});
            }
            if (Place(wi + 1)) {
                return true;
            }
            for (int32_t k = 0; k < len; ++k) {
                taken_.reset(static_cast<std::size_t>(CellOf(x + dx * k, y + dy * k)));
                chosen_.pop_back();
            }
            return false;
        });
    }

    const std::vector<std::string>& words_;
    LetterAt& letterAt_;
    std::bitset<static_cast<std::size_t>(kCells)> taken_;
    std::vector<MatchedCell> chosen_;
};

}  // namespace full_spelling

// Every word of `words` read once, no tile in two readings: the readings of the first such
// choice (see full_spelling::Search), or nothing. A list that names a word twice, or holds
// more letters than the board, never reads in full.
template <class LetterAt>
std::optional<std::vector<MatchedCell>> FullSpelling(const std::vector<std::string>& words,
                                                     LetterAt& letterAt) {
    std::size_t letters = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        letters += words[i].size();
        for (std::size_t j = 0; j < i; ++j) {
            if (words[j] == words[i]) {
                return std::nullopt;
            }
        }
    }
    if (letters > static_cast<std::size_t>(kCells)) {
        return std::nullopt;
    }
    return full_spelling::Search<LetterAt>(words, letterAt).Run();
}

}  // namespace wordloop::rules
