#pragma once
// Where each target word is to be spelled: one slot per word, no two slots sharing a cell,
// chosen to reuse letters that already stand in place.
#include <cstdint>
#include <string>
#include <vector>

#include "solver/LineShift.h"

namespace wordloop {

struct WordSlot {
    int32_t x = 0;  // first letter's column
    int32_t y = 0;  // first letter's row
    bool horizontal = true;
    int32_t length = 0;

    int32_t Cell(int32_t k) const {
        return horizontal ? LineShift::CellOf(x + k, y) : LineShift::CellOf(x, y + k);
    }
    CellMask Mask() const;
};

class SlotPlanner {
  public:
    // Every slot a word of `length` letters can be read in: rows for up to 6 letters, columns
    // for all lengths, never wrapping. Lengths outside 0..8 throw std::out_of_range.
    static const std::vector<WordSlot>& Candidates(int32_t length);

    // One slot per word, in the words' order, no two sharing a cell, each word's slot visited
    // before any place where it reads inside a later-listed word. Prefers slots whose letters
    // already stand in place; `variant` changes how ties are broken, so that the solver can try
    // several layouts. At most 6 words of at most 8 letters always fit (std::logic_error
    // otherwise).
    static std::vector<WordSlot> Plan(const CellLetters& letters,
                                      const std::vector<std::string>& words, int32_t variant);
};

}  // namespace wordloop
