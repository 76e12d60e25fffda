#pragma once
// The platform's shared random source, independent of the game's own two sources.
#include <cstdint>
#include <vector>

namespace engine {

class SharedRandom {
  public:
    // A uniform integer from minInclusive up to maxExclusive - 1 (minInclusive when the range
    // is empty).
    static int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // For tests only: the following draws return these values (already in range) in order; a
    // scripted value outside the drawing call's range throws std::out_of_range and stays
    // queued. An empty range returns its lower bound without taking a scripted value. Once the
    // script is used up, draws are random again; an empty list drops what is left.
    static void ScriptForTests(std::vector<int32_t> values);
};

}  // namespace engine
