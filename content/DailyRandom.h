#pragma once
// The daily board's own random numbers: every player must get the same board on every build,
// so the generator and the bounded draw are written out here rather than left to a library.
// SplitMix64 (Steele, Lea and Flood) for the 64-bit stream; a draw from [0, n) takes the next
// number, rejecting the top end of the range that would bias the remainder.
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace wordloop {

class DailyRandom {
  public:
    explicit DailyRandom(uint64_t seed) : state_(seed) {}

    uint64_t NextU64() {
        state_ += 0x9E3779B97F4A7C15ull;
        uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, n); n below 1 throws std::out_of_range.
    int32_t Next(int32_t n) {
        if (n < 1) {
            throw std::out_of_range("a daily draw needs a range of at least one");
        }
        const auto range = static_cast<uint64_t>(n);
        // The largest multiple of n that fits: numbers at or above it would favour low values.
        const uint64_t limit =
            std::numeric_limits<uint64_t>::max() - std::numeric_limits<uint64_t>::max() % range;
        for (;;) {
            const uint64_t x = NextU64();
            if (x < limit) {
                return static_cast<int32_t>(x % range);
            }
        }
    }

  private:
    uint64_t state_;
};

}  // namespace wordloop
