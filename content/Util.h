#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "content/RandomSource.h"

namespace wordloop {

// List shuffling and weighted filler letters, both drawing from the letter random source.
// Its state (the letter bag, then the letter source) is made at its first use.
class Util {
  public:
    Util() = delete;

    // Fisher-Yates from the back: for n = size down to 2, swaps position n - 1 with a uniform
    // k in [0, n). Takes size - 1 numbers, none for fewer than two elements. `List` needs
    // size() and operator[] with read and write access.
    template <class List>
    static void Shuffle(List& list) {
        const std::size_t size = list.size();
        if (size > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
            throw std::length_error("list too long to shuffle");
        }
        RandomSource& rnd = Rnd();
        for (auto n = static_cast<int32_t>(size); n > 1;) {
            const int32_t k = rnd.Next(n);
            --n;
            if (k != n) {
                using std::swap;
                swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
            }
        }
    }

    // A one-letter string from the 40-letter bag, so A, E and T are three times as likely
    // as a letter that appears once.
    static std::string GetRandLetter();

  private:
    friend class ContentTesting;

    struct StaticState;
    static StaticState& State();
    static RandomSource& Rnd();
};

}  // namespace wordloop
