#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace wordloop {

// A pseudo-random source of uniform integers in [0, n), seeded from the clock when it is made.
// Config owns one for word draws and Util one for shuffles and filler letters; they are
// independent, so drawing from one never moves the other.
//
// Test seam (tests only, never called by the game): reach the two sources through
// content/testing/ContentTesting.h, then
//   - ScriptForTests({a, b, c}) makes the next Next() calls return a, b, c in that order, which
//     forces known word picks, shuffles and filler letters. Each scripted number must lie in
//     the range of the call that takes it, or that call throws std::out_of_range. When the
//     script runs out, Next() throws std::logic_error (WhenScriptEnds::Throw, the default) or
//     goes back to the generator (WhenScriptEnds::UseGenerator).
//   - SeedForTests(seed) drops any script and restarts the generator from a fixed seed, for
//     repeatable but unscripted sequences (benchmarks, long games).
//   - Consumed() counts every number handed out since the source was made, scripted or not, so
//     a test can check how many numbers an operation took (compare before and after).
class RandomSource {
  public:
    enum class WhenScriptEnds { Throw, UseGenerator };

    RandomSource();

    RandomSource(const RandomSource&) = delete;
    RandomSource& operator=(const RandomSource&) = delete;

    // A uniform integer in [0, n) without modulo bias. n below 1 is a programming error and
    // throws std::out_of_range without consuming anything.
    int32_t Next(int32_t n);

    // How many numbers Next() has handed out so far.
    uint64_t Consumed() const { return consumed_; }

    void ScriptForTests(std::vector<int32_t> numbers,
                        WhenScriptEnds whenEnds = WhenScriptEnds::Throw);
    // Scripted numbers not yet taken.
    std::size_t ScriptLeftForTests() const { return script_.size() - scriptPos_; }
    // Drops the script (if any); the generator carries on where it was.
    void StopScriptForTests();
    void SeedForTests(uint32_t seed);

  private:
    int32_t NextScripted(int32_t n);

    std::mt19937 engine_;
    uint64_t consumed_ = 0;
    bool scripted_ = false;
    WhenScriptEnds whenEnds_ = WhenScriptEnds::Throw;
    std::vector<int32_t> script_;
    std::size_t scriptPos_ = 0;
};

}  // namespace wordloop
