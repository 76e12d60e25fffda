/*
 * Hands out uniform integers below a bound, from a clock-seeded Mersenne Twister or from a script
 * of numbers set by tests. Next serves both: it checks the range, then takes the scripted path
 * while a script is on. A script that runs out either throws or gives way to the generator, as
 * chosen when it was set.
 */
#include "content/RandomSource.h"

#include <chrono>
#include <stdexcept>
#include <string>
#include <utility>

namespace wordloop {

namespace {

std::mt19937 MakeClockSeededEngine() {
    // Two sources made within one clock tick must still differ, so each also mixes in how
    // many sources came before it.
    static uint32_t made = 0;
    const auto ticks =
        static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    // The tick count goes in as two halves because seed_seq keeps only 32 bits of each value.
    std::seed_seq seed{static_cast<uint32_t>(ticks), static_cast<uint32_t>(ticks >> 32), ++made};
    return std::mt19937(seed);
}

}  // namespace

RandomSource::RandomSource() : engine_(MakeClockSeededEngine()) {}

int32_t RandomSource::Next(int32_t n) {
    if (n < 1) {
        throw std::out_of_range("random range [0, " + std::to_string(n) + ") is empty");
    }
    if (scripted_) {
        return NextScripted(n);
    }
    // Reject the top partial block of the 32-bit output so every result is equally likely.
    const uint64_t range = static_cast<uint64_t>(n);
    // For n = 10, 2^32 leaves remainder 6, so the limit is 4294967290 and the six outputs from
    // there up are redrawn. A power of two rejects nothing.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % range);
    uint64_t x = engine_();
    while (x >= limit) {
        x = engine_();
    }
    ++consumed_;
    return static_cast<int32_t>(x % range);
}

int32_t RandomSource::NextScripted(int32_t n) {
    if (scriptPos_ == script_.size()) {
        if (whenEnds_ == WhenScriptEnds::UseGenerator) {
            // Script mode must be off before Next is called again, or the two methods would call
            // each other without end.
            StopScriptForTests();
            return Next(n);
        }
        throw std::logic_error("scripted random numbers ran out after " +
                               std::to_string(script_.size()) + " numbers");
    }
    const int32_t value = script_[scriptPos_];
    if (value < 0 || value >= n) {
        throw std::out_of_range("scripted random number " + std::to_string(value) +
                                " (script position " + std::to_string(scriptPos_) +
                                ") is outside [0, " + std::to_string(n) + ")");
    }
    ++scriptPos_;
    ++consumed_;
    return value;
}

void RandomSource::ScriptForTests(std::vector<int32_t> numbers, WhenScriptEnds whenEnds) {
    script_ = std::move(numbers);
    scriptPos_ = 0;
    whenEnds_ = whenEnds;
    scripted_ = true;
}

void RandomSource::StopScriptForTests() {
    scripted_ = false;
    script_.clear();
    scriptPos_ = 0;
}

void RandomSource::SeedForTests(uint32_t seed) {
    // A script left on would keep answering in place of the newly seeded engine.
    StopScriptForTests();
    engine_.seed(seed);
}

}  // namespace wordloop
