#pragma once
// What word matching reads and what it gives: the mark a tile carries in, and the verdict.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

}  // namespace wordloop::rules
