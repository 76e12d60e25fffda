#pragma once

#include <string>

#include "content/RandomSource.h"
#include "rules/Shuffle.h"

namespace wordloop {

// List shuffling and weighted filler letters by the rules, both drawing from the letter random
// source, which is made at the first use.
class Util {
  public:
    Util() = delete;

    // The rules' shuffle (Fisher-Yates from the back), taking size - 1 letter numbers.
    template <class List>
    static void Shuffle(List& list) {
        rules::Shuffle(list, Rnd());
    }

    // A one-letter string from the filler bag, taking one letter number.
    static std::string GetRandLetter();

    // The letter random source itself, for the letter deal.
    static RandomSource& Rnd();
};

}  // namespace wordloop
