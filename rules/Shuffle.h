#pragma once
// The one shuffle of the game: Fisher-Yates working from the back of the list.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

#include "rules/RandomDraw.h"

namespace wordloop::rules {

// For n = size down to 2, swaps position n - 1 with a k drawn from [0, n). Takes size - 1
// numbers, none for fewer than two elements. `List` needs size() and operator[] with read and
// write access.
template <class List, RandomDraw Draw>
void Shuffle(List& list, Draw& draw) {
    const std::size_t size = list.size();
    if (size > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
        throw std::length_error("list too long to shuffle");
    }
    for (auto n = static_cast<int32_t>(size); n > 1;) {
        const int32_t k = draw.Next(n);
        --n;
        if (k != n) {
            using std::swap;
            swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
        }
    }
}

}  // namespace wordloop::rules
