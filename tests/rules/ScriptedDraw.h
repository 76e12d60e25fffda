#pragma once
// A random source for the rules that hands out exactly the numbers a test lists, so that every
// shuffle and filler is known and every number taken is counted.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace wordloop::rules::testing {

class ScriptedDraw {
  public:
    explicit ScriptedDraw(std::vector<int32_t> numbers) : numbers_(std::move(numbers)) {}

    // A number outside [0, n) is a fault in the test's script; running out is one too.
    int32_t Next(int32_t n) {
        if (taken_ == numbers_.size()) {
            throw std::logic_error("the script ran out after " + std::to_string(taken_));
        }
        const int32_t value = numbers_[taken_];
        if (value < 0 || value >= n) {
            throw std::out_of_range("scripted " + std::to_string(value) + " is outside [0, " +
                                    std::to_string(n) + ")");
        }
        ++taken_;
        return value;
    }

    std::size_t taken() const { return taken_; }
    std::size_t left() const { return numbers_.size() - taken_; }

  private:
    std::vector<int32_t> numbers_;
    std::size_t taken_ = 0;
};

// Plain modulo over a seeded generator: repeatable, unscripted numbers.
class SeededDraw {
  public:
    explicit SeededDraw(uint32_t seed) : state_(seed) {}
    int32_t Next(int32_t n) {
        // xorshift32: small, and the same on every standard library.
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<int32_t>(state_ % static_cast<uint32_t>(n));
    }

  private:
    uint32_t state_;
};

}  // namespace wordloop::rules::testing
