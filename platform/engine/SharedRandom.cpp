#include "platform/engine/SharedRandom.h"

#include <chrono>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

namespace {

struct SharedRandomState {
    std::mt19937 engine;
    std::vector<int32_t> script;
    std::size_t next = 0;
};

// Its own generator, seeded from the clock at first use, so drawing here never moves the
// game's sources and the game's never move this one.
SharedRandomState& State() {
    static SharedRandomState state = [] {
        const auto ticks = static_cast<uint64_t>(
            std::chrono::high_resolution_clock::now().time_since_epoch().count());
        std::seed_seq seed{static_cast<uint32_t>(ticks), static_cast<uint32_t>(ticks >> 32)};
        return SharedRandomState{std::mt19937(seed), {}, 0};
    }();
    return state;
}

}  // namespace

int32_t SharedRandom::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    SharedRandomState& state = State();
    if (state.next < state.script.size()) {
        const int32_t value = state.script[state.next];
        if (value < minInclusive || value >= maxExclusive) {
            throw std::out_of_range("scripted shared random number " + std::to_string(value) +
                                    " is outside [" + std::to_string(minInclusive) + ", " +
                                    std::to_string(maxExclusive) + ")");
        }
        ++state.next;
        return value;
    }
    // The span may be as wide as 2^32 - 1, so work in 64 bits, and reject the top partial block
    // of the generator's 32-bit output so every result is equally likely.
    const uint64_t span = static_cast<uint64_t>(int64_t{maxExclusive} - int64_t{minInclusive});
    constexpr uint64_t kOutputs = uint64_t{1} << 32;
    const uint64_t limit = kOutputs - kOutputs % span;
    uint64_t x = state.engine();
    while (x >= limit) {
        x = state.engine();
    }
    return static_cast<int32_t>(int64_t{minInclusive} + static_cast<int64_t>(x % span));
}

void SharedRandom::ScriptForTests(std::vector<int32_t> values) {
    SharedRandomState& state = State();
    state.script = std::move(values);
    state.next = 0;
}

}  // namespace engine
