/*
 * Tries each target word at the places VisitReadings offers and stops at the first one that reads.
 * The lambda checks a single place, and its true or false answer also tells the visitor whether to
 * go on. An empty word has no letter to fail on, so it reads at the first cell.
 */
#include "rules/Readability.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "rules/BoardSize.h"
#include "rules/Reading.h"

namespace wordloop::rules {

bool AnyWordReadable(const std::vector<std::string>& letters,
                     const std::vector<std::string>& words) {
    if (letters.size() < static_cast<std::size_t>(kCells)) {
        throw std::out_of_range("a deal needs " + std::to_string(kCells) + " letters, got " +
                                std::to_string(letters.size()));
    }
    for (const std::string& word : words) {
        const auto reads = [&](int32_t x, int32_t y, auto way) {
            for (std::size_t k = 0; k < word.size(); ++k) {
                const auto step = static_cast<int32_t>(k);
                // VisitReadings offers only starts from which the whole word fits, so with the
                // size check above this index stays inside the list.
                const std::string& letter = letters[static_cast<std::size_t>(
                    CellOf(x + decltype(way)::dx * step, y + decltype(way)::dy * step))];
                // Words are compared byte by byte, so a letter of several bytes matches nothing.
                if (letter.size() != 1 || letter[0] != word[k]) {
                    return false;
                }
            }
            return true;
        };
        if (VisitReadings(static_cast<int32_t>(word.size()), reads)) {
            return true;
        }
    }
    return false;
}

}  // namespace wordloop::rules
