/*
 * Checks that tiles can be brought to chosen cells by line shifts alone. The three-cycle is tested
 * over all ordered triples of distinct cells by tracking where each tile goes, and the full placer
 * on random boards by replaying the shifts it returns. The replay uses the original letters, so
 * the shifts are judged apart from the placer's own record of the board.
 */
#include "solver/TilePlacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <stdexcept>

namespace wordloop {
namespace {

TEST(TilePlacerTest, ThreeCycleOfAnyThreeCellsLeavesTheRestAlone) {
    // Every ordered triple of distinct cells: the placer's fallback relies on this.
    std::array<int32_t, rules::kCells> start{};
    std::iota(start.begin(), start.end(), 0);
    for (int32_t a = 0; a < rules::kCells; ++a) {
        for (int32_t b = 0; b < rules::kCells; ++b) {
            for (int32_t c = 0; c < rules::kCells; ++c) {
                if (a == b || b == c || a == c) {
                    continue;
                }
                // The three loops reach this for 48 * 47 * 46 = 103,776 triples.
                const std::vector<LineShift> shifts = TilePlacer::ThreeCycle(a, b, c);
                ASSERT_LE(shifts.size(), 8u);
                // Follow the tile of every cell through the shifts.
                std::array<int32_t, rules::kCells> where = start;
                for (const LineShift& shift : shifts) {
                    for (int32_t& cell : where) {
                        // Each entry holds the tile's current cell, so the shifts must be applied
                        // in the order they were returned.
                        cell = shift.MapCell(cell);
                    }
                }
                for (int32_t cell = 0; cell < rules::kCells; ++cell) {
                    // The tile on a goes to b, b's to c and c's to a. For 3, 10, 20, the tile from
                    // 3 ends on 10, the one from 10 on 20 and the one from 20 on 3.
                    const int32_t expected = cell == a ? b : cell == b ? c : cell == c ? a : cell;
                    ASSERT_EQ(where[static_cast<std::size_t>(cell)], expected)
                        << "cycle " << a << " " << b << " " << c << ", cell " << cell;
                }
            }
        }
    }
}

TEST(TilePlacerTest, ThreeCycleNeedsDistinctCells) {
    EXPECT_THROW(TilePlacer::ThreeCycle(3, 3, 4), std::invalid_argument);
}

TEST(TilePlacerTest, PlacesRandomTargetSetsOfEverySize) {
    std::mt19937 rng(3);
    for (int32_t round = 0; round < 400; ++round) {
        CellLetters letters{};
        for (char& c : letters) {
            c = static_cast<char>('A' + rng() % 6);  // few letters: many equal tiles
        }
        // Targets on random distinct cells asking for letters the board holds.
        std::array<int32_t, rules::kCells> cells{};
        std::iota(cells.begin(), cells.end(), 0);
        std::shuffle(cells.begin(), cells.end(), rng);
        // A shuffled copy of the board's own letters. Targets take a prefix of it, so they never
        // ask for more of a letter than the board has.
        CellLetters pool = letters;
        std::shuffle(pool.begin(), pool.end(), rng);
        // Runs from 1 in round 0 to 42 in round 41 and then starts over, so 400 rounds try each
        // size at least nine times.
        const auto count = static_cast<std::size_t>(1 + round % 42);
        std::vector<PlacementTarget> targets;
        for (std::size_t i = 0; i < count; ++i) {
            targets.push_back(PlacementTarget{cells[i], pool[i]});
        }
        TilePlacer placer(letters, targets);
        const std::vector<LineShift> shifts = placer.Run();
        CellLetters replay = letters;
        for (const LineShift& shift : shifts) {
            shift.ApplyTo(replay);
        }
        // The placer's board after Run must match what its shifts produce on the original letters.
        EXPECT_EQ(replay, placer.Letters());
        for (const PlacementTarget& target : targets) {
            ASSERT_EQ(replay[static_cast<std::size_t>(target.cell)], target.letter)
                << "round " << round << ", cell " << target.cell;
        }
    }
}

}  // namespace
}  // namespace wordloop
