/*
 * Scores a board by summing, over the words, the cheapest place to spell each one. The board is
 * first copied into a flat array and indexed by letter, so that pricing a wrong cell only looks at
 * the tiles holding the wanted letter. Words and letters are priced independently: one tile may
 * serve several cells, and a shift that helps two letters is counted twice.
 */
#include "solver/MovesEstimate.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "rules/BoardSize.h"
#include "rules/Reading.h"

namespace wordloop {

namespace {

constexpr int32_t kLetters = 26;
// A letter the board does not hold at all: never cheaper than any letter it holds.
constexpr int32_t kMissing = rules::kCols + rules::kRows;

// Both positions must lie in [0, n). In a row of 6, going from column 0 to column 5 costs min(5,
// 1) = 1.
constexpr int32_t CyclicDistance(int32_t from, int32_t to, int32_t n) {
    const int32_t d = from > to ? from - to : to - from;
    return std::min(d, n - d);
}

// Shifts that take the nearest tile of a letter to a cell: along its row, then along the
// column it lands in.
class LetterDistances {
  public:
    explicit LetterDistances(const std::array<char, rules::kCells>& letters) {
        for (int32_t cell = 0; cell < rules::kCells; ++cell) {
            const char letter = letters[static_cast<std::size_t>(cell)];
            if (letter >= 'A' && letter <= 'Z') {
                auto& list = cells_[static_cast<std::size_t>(letter - 'A')];
                list.at(static_cast<std::size_t>(
                    count_[static_cast<std::size_t>(letter - 'A')]++)) = static_cast<int8_t>(cell);
            }
        }
    }

    int32_t To(char letter, int32_t cell) const {
        // A letter outside A to Z gives an index past the table, and count_.at throws
        // std::out_of_range before cells_ is touched.
        const auto index = static_cast<std::size_t>(letter - 'A');
        const int32_t x = rules::XOf(cell);
        const int32_t y = rules::YOf(cell);
        int32_t d = kMissing;
        for (int32_t i = 0; i < count_.at(index); ++i) {
            const int32_t from = cells_[index][static_cast<std::size_t>(i)];
            d = std::min(d, CyclicDistance(rules::XOf(from), x, rules::kCols) +
                                CyclicDistance(rules::YOf(from), y, rules::kRows));
        }
        return d;
    }

  private:
    // Left uninitialized on purpose of count_: only the first count_[letter] entries of a list are
    // written, and only those are read.
    std::array<std::array<int8_t, rules::kCells>, kLetters> cells_;
    std::array<int32_t, kLetters> count_{};
};

}  // namespace

int32_t MovesEstimate(const rules::LetterGrid& grid, const std::vector<std::string>& words) {
    std::array<char, rules::kCells> letters{};
    grid.ForEachTile([&letters](int32_t cell, char letter, int32_t, int32_t) {
        letters[static_cast<std::size_t>(cell)] = letter;
    });
    LetterDistances distances(letters);
    int32_t total = 0;
    for (const std::string& word : words) {
        const auto length = static_cast<int32_t>(word.size());
        int32_t best = kMissing * length;
        rules::VisitReadings(length, [&](int32_t x, int32_t y, auto way) {
            constexpr int32_t dx = decltype(way)::dx;
            constexpr int32_t dy = decltype(way)::dy;
            int32_t cost = 0;
            // Stops once this reading can no longer beat the best one; the partial cost then
            // leaves the minimum unchanged.
            for (int32_t k = 0; k < length && cost < best; ++k) {
                const int32_t cell = rules::CellOf(x + dx * k, y + dy * k);
                const char want = word[static_cast<std::size_t>(k)];
                if (letters[static_cast<std::size_t>(cell)] != want) {
                    // A mismatched cell costs at least 1, since the nearest right tile stands
                    // elsewhere. The total is therefore 0 only when every word reads somewhere,
                    // which SolutionSearch::Expand relies on to skip the full evaluation.
                    cost += distances.To(want, cell);
                }
            }
            best = std::min(best, cost);
            return best == 0;
        });
        total += best;
    }
    return total;
}

}  // namespace wordloop
