#pragma once
// A level's letters: every letter of every target word, topped up with filler letters to fill
// the grid, shuffled until no target word can be read.
#include <cstddef>
#include <string>
#include <vector>

#include "rules/BoardSize.h"
#include "rules/FillerBag.h"
#include "rules/RandomDraw.h"
#include "rules/Readability.h"
#include "rules/Shuffle.h"

namespace wordloop::rules {

// The target words' letters as one-letter strings, word after word.
inline std::vector<std::string> WordLetters(const std::vector<std::string>& words) {
    std::vector<std::string> letters;
    letters.reserve(static_cast<std::size_t>(kCells));
    for (const std::string& word : words) {
        for (const char c : word) {
            letters.emplace_back(1, c);
        }
    }
    return letters;
}

struct NoReshuffleNote {
    void operator()() const {}
};

// The word letters, one filler per missing cell (none when the words fill the grid or more),
// then shuffles: at least one, and another each time a word is readable, with `onReshuffle()`
// called before each further shuffle. Every number comes from `draw`: fillers first, then
// size - 1 per shuffle. No limit on the shuffles.
template <RandomDraw Draw, class OnReshuffle = NoReshuffleNote>
std::vector<std::string> Deal(const std::vector<std::string>& words, Draw& draw,
                              OnReshuffle&& onReshuffle = {}) {
    std::vector<std::string> letters = WordLetters(words);
    while (letters.size() < static_cast<std::size_t>(kCells)) {
        letters.push_back(DrawFiller(draw));
    }
    for (;;) {
        Shuffle(letters, draw);
        if (!AnyWordReadable(letters, words)) {
            return letters;
        }
        onReshuffle();
    }
}

}  // namespace wordloop::rules
