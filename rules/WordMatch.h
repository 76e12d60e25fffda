#pragma once
// Word matching after a move: which target words the board spells, and which tiles each one
// claims. The game's controller and the solver judge a board by these same rules.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rules/BoardSize.h"
#include "rules/Reading.h"

namespace wordloop::rules {

// The mark a tile carries into an evaluation from the previous one.
struct TileMark {
    bool isSolved = false;
    std::string_view solvedWord;
};

struct MatchedCell {
    int32_t x = 0;
    int32_t y = 0;
    std::size_t wordIndex = 0;  // index into the target words of the word that claimed it
};

struct MatchResult {
    std::vector<std::string> foundWords;   // in the order found
    std::vector<MatchedCell> solvedCells;  // in the order marked
    bool complete = false;                 // every target word found in this evaluation
};

// For each target word in list order, the first of its readings (Reading.h) whose tiles carry
// the right letters and are not claimed by another word: neither earlier in this evaluation nor
// by a mark carried from the previous one. A word listed twice is matched once.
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
    const auto usable = [&](int32_t x, int32_t y, std::size_t wi, char letter) {
        const std::size_t c = claimedAt(x, y);
        if (c != 0 && c != wi + 1) {
            return false;
        }
        if (c == 0) {
            const TileMark mark = markAt(x, y);
            if (mark.isSolved && mark.solvedWord != words[wi]) {
                return false;
            }
        }
        const std::string_view tileLetter = letterAt(x, y);
        return tileLetter.size() == 1 && tileLetter[0] == letter;
    };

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
        VisitReadings(len, [&](int32_t x, int32_t y, auto way) {
            constexpr int32_t dx = decltype(way)::dx;
            constexpr int32_t dy = decltype(way)::dy;
            for (int32_t k = 0; k < len; ++k) {
                if (!usable(x + dx * k, y + dy * k, wi, w[static_cast<std::size_t>(k)])) {
                    return false;
                }
            }
            for (int32_t k = 0; k < len; ++k) {
                claimedAt(x + dx * k, y + dy * k) = wi + 1;
                result.solvedCells.push_back(MatchedCell{x + dx * k, y + dy * k, wi});
            }
            result.foundWords.push_back(w);
            return true;
        });
    }
    result.complete = result.foundWords.size() >= words.size();
    return result;
}

}  // namespace wordloop::rules
