#pragma once
// Word matching after a move: which target words the board spells, and which tiles each one
// claims. The game's controller and the solver judge a board by these same rules.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rules/BoardSize.h"
#include "rules/FullSpelling.h"
#include "rules/MatchResult.h"
#include "rules/Reading.h"

namespace wordloop::rules {

// For each target word in list order, the first of its readings (Reading.h) whose tiles carry
// the right letters and are not claimed by another word: neither earlier in this evaluation nor
// by a mark carried from the previous one. A word listed twice is matched once.
// When that leaves a word unfound although the board reads every word at once in tiles of
// their own (FullSpelling), the level is complete all the same, marked by that reading.
// letterAt(x, y) gives the tile's letter (a one-character string), markAt(x, y) its TileMark.
template <class LetterAt, class MarkAt>
MatchResult MatchWords(const std::vector<std::string>& words, LetterAt&& letterAt,
                       MarkAt&& markAt) {
    MatchResult result;
    // Word index + 1 of the word that claimed each cell in this evaluation; 0 = unclaimed.
    std::array<std::size_t, kCells> claimed{};
    // Readings stay inside the grid, so every cell asked for is one of the array's.
    const auto claimedAt = [&](int32_t x, int32_t y) -> std::size_t& {
        return claimed[static_cast<std::size_t>(CellOf(x, y))];
    };
    const auto spells = [&](int32_t x, int32_t y, char letter) {
        const std::string_view tileLetter = letterAt(x, y);
        return tileLetter.size() == 1 && tileLetter[0] == letter;
    };
    const auto mayTake = [&](int32_t x, int32_t y, std::size_t wi) {
        const std::size_t c = claimedAt(x, y);
        if (c != 0) {
            return c == wi + 1;
        }
        const TileMark mark = markAt(x, y);
        return !mark.isSolved || mark.solvedWord == words[wi];
    };
    // Whether every word reads somewhere, claims aside: only then can a held-back word matter.
    bool everySpelled = true;

    for (std::size_t wi = 0; wi < words.size(); ++wi) {
        const std::string& w = words[wi];
        bool alreadyFound = false;
        for (const auto& f : result.foundWords) {
            if (f == w) {
                alreadyFound = true;
                break;
            }
        }
        if (alreadyFound) {
            continue;
        }
        const auto len = static_cast<int32_t>(w.size());
        bool spelled = false;
        VisitReadings(len, [&](int32_t x, int32_t y, auto way) {
            constexpr int32_t dx = decltype(way)::dx;
            constexpr int32_t dy = decltype(way)::dy;
            bool held = false;
            for (int32_t k = 0; k < len; ++k) {
                if (!spells(x + dx * k, y + dy * k, w[static_cast<std::size_t>(k)])) {
                    return false;
                }
                held = held || !mayTake(x + dx * k, y + dy * k, wi);
            }
            spelled = true;
            if (held) {
                return false;
            }
            for (int32_t k = 0; k < len; ++k) {
                claimedAt(x + dx * k, y + dy * k) = wi + 1;
                result.solvedCells.push_back(MatchedCell{x + dx * k, y + dy * k, wi});
            }
            result.foundWords.push_back(w);
            return true;
        });
        everySpelled = everySpelled && spelled;
    }
    result.complete = result.foundWords.size() >= words.size();
    if (!result.complete && everySpelled) {
        if (std::optional<std::vector<MatchedCell>> cells = FullSpelling(words, letterAt)) {
            result.foundWords = words;
            result.solvedCells = std::move(*cells);
            result.complete = true;
        }
    }
    return result;
}

}  // namespace wordloop::rules
