#pragma once
// The word-matching rules of one board evaluation, independent of tiles and scene objects,
// so that the game controller and the solver judge a board by exactly the same rules.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wordloop {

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
    std::vector<std::string> foundWords;  // in the order found
    std::vector<MatchedCell> solvedCells; // in the order marked
    bool complete = false;                // every target word found in this evaluation
};

// Evaluates the board: for each target word in list order, the first reading in visiting order
// (rows from the top, columns from the left, horizontal before vertical at a start cell) whose
// tiles are not claimed by another word, either earlier in this evaluation or by a previous mark.
// letterAt(x, y) returns the tile's letter (a one-character string); markAt(x, y) its TileMark.
template <class LetterAt, class MarkAt>
MatchResult MatchWords(const std::vector<std::string>& words, int32_t cols, int32_t rows,
                       LetterAt&& letterAt, MarkAt&& markAt) {
    MatchResult result;
    // Word index + 1 of the word that claimed each cell in this evaluation; 0 = unclaimed.
    std::vector<std::size_t> claimed(static_cast<std::size_t>(cols * rows), 0);
    const auto claimedAt = [&](int32_t x, int32_t y) -> std::size_t& {
        return claimed[static_cast<std::size_t>(y * cols + x)];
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
        bool found = false;
        for (int32_t y = 0; y < rows && !found; ++y) {
            for (int32_t x = 0; x < cols && !found; ++x) {
                int32_t dx = 0;
                int32_t dy = 0;
                bool ok = false;
                if (cols - x >= len) {
                    ok = true;
                    for (int32_t k = 0; k < len && ok; ++k) {
                        ok = usable(x + k, y, wi, w[static_cast<std::size_t>(k)]);
                    }
                    dx = 1;
                }
                if (!ok && rows - y >= len) {
                    ok = true;
                    for (int32_t k = 0; k < len && ok; ++k) {
                        ok = usable(x, y + k, wi, w[static_cast<std::size_t>(k)]);
                    }
                    dx = 0;
                    dy = 1;
                }
                if (ok) {
                    for (int32_t k = 0; k < len; ++k) {
                        const int32_t cx = x + dx * k;
                        const int32_t cy = y + dy * k;
                        claimedAt(cx, cy) = wi + 1;
                        result.solvedCells.push_back(MatchedCell{cx, cy, wi});
                    }
                    result.foundWords.push_back(w);
                    found = true;
                }
            }
        }
    }
    result.complete = result.foundWords.size() >= words.size();
    return result;
}

}  // namespace wordloop
