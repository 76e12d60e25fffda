#pragma once
// The deal's test: can any target word already be read in the grid a letter list lays out?
#include <string>
#include <vector>

namespace wordloop::rules {

// True when at least one of `words` reads at one of its places (Reading.h) in the grid that
// `letters` lays out in letter order. Letters are one-character strings compared exactly;
// entries past the grid are ignored. Fewer letters than cells throw std::out_of_range before
// anything is read.
bool AnyWordReadable(const std::vector<std::string>& letters,
                     const std::vector<std::string>& words);

}  // namespace wordloop::rules
