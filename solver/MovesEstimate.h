#pragma once
// How far a board looks from spelling its words: for every word, the place where it is
// closest to reading, each wrong letter counted as the shifts that would bring the nearest
// right letter there. Not a bound, a guide for the search; integers only.
#include <cstdint>
#include <string>
#include <vector>

#include "rules/LetterGrid.h"

namespace wordloop {

int32_t MovesEstimate(const rules::LetterGrid& grid, const std::vector<std::string>& words);

}  // namespace wordloop
