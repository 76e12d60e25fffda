#pragma once
// What the rules draw their random numbers from: anything with Next(n) giving a uniform integer
// in [0, n). The rules never make a source of their own, so the caller decides the seed, and
// tests can script every number.
#include <concepts>
#include <cstdint>

namespace wordloop::rules {

template <class Source>
concept RandomDraw = requires(Source& source, int32_t n) {
    { source.Next(n) } -> std::convertible_to<int32_t>;
};

}  // namespace wordloop::rules
