#pragma once
// The bag filler letters are drawn from: A, E and T three times, D, H, I, L, N, O, R and S
// twice, every other letter once, so common letters turn up more often.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "rules/RandomDraw.h"

namespace wordloop::rules {

inline constexpr std::string_view kFillerBag = "AAABCDDEEEFGHHIIJKLLMNNOOPQRRSSTTTUVWXYZ";

// One filler letter as a one-letter string: the bag letter at one number drawn from [0, 40).
template <RandomDraw Draw>
std::string DrawFiller(Draw& draw) {
    const auto i = draw.Next(static_cast<int32_t>(kFillerBag.size()));
    return std::string(1, kFillerBag.at(static_cast<std::size_t>(i)));
}

}  // namespace wordloop::rules
