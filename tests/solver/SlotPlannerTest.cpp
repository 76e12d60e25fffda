/*
 * Checks the slots that words are assigned on the 6 by 8 grid: how many a length has, that a plan
 * keeps them in bounds and disjoint, and where a word contained in another one goes. The planning
 * tests deal sample words into letters, flatten those into cells and ask for several variants of a
 * plan per deal. Fixed seeds make a failing round repeatable.
 */
#include "solver/SlotPlanner.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "solver/SampleLevels.h"

namespace wordloop {
namespace {

// Takes the first character of each string, so letters needs at least as many entries as there are
// cells; extra entries are ignored.
CellLetters ToCells(const std::vector<std::string>& letters) {
    CellLetters cells{};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i] = letters[i][0];
    }
    return cells;
}

TEST(SlotPlannerTest, LongWordsOnlyGetColumns) {
    // Across, a 3-letter word has 4 starts in each of 8 rows; down, it has 6 starts in each of 6
    // columns: 32 + 36 = 68.
    EXPECT_EQ(SlotPlanner::Candidates(3).size(), 8u * 4u + 6u * 6u);
    EXPECT_EQ(SlotPlanner::Candidates(6).size(), 8u + 6u * 3u);
    for (const int32_t length : {7, 8}) {
        for (const WordSlot& slot : SlotPlanner::Candidates(length)) {
            EXPECT_FALSE(slot.horizontal);
            EXPECT_LE(slot.y + length, rules::kRows);
        }
    }
    EXPECT_EQ(SlotPlanner::Candidates(8).size(), 6u);
    EXPECT_THROW(SlotPlanner::Candidates(9), std::out_of_range);
}

TEST(SlotPlannerTest, PlansDisjointSlotsForEveryBand) {
    std::mt19937 rng(17);
    for (const LevelBand& band : SampleLevels::Bands()) {
        for (int32_t round = 0; round < 20; ++round) {
            const auto words = SampleLevels::PickWords(band.lengths, rng);
            const auto cells = ToCells(SampleLevels::Deal(words, rng));
            for (int32_t variant = 0; variant < 3; ++variant) {
                const std::vector<WordSlot> slots = SlotPlanner::Plan(cells, words, variant);
                // Stops the test on a wrong count, because the loop below indexes slots by word.
                ASSERT_EQ(slots.size(), words.size());
                CellMask used = 0;
                for (std::size_t w = 0; w < words.size(); ++w) {
                    const WordSlot& slot = slots[w];
                    EXPECT_EQ(slot.length, static_cast<int32_t>(words[w].size()));
                    EXPECT_GE(slot.x, 0);
                    EXPECT_GE(slot.y, 0);
                    EXPECT_LE(slot.horizontal ? slot.x + slot.length : slot.y + slot.length,
                              slot.horizontal ? rules::kCols : rules::kRows);
                    // An overlap with an earlier slot of the same plan leaves a common bit in the
                    // two masks.
                    EXPECT_EQ(used & slot.Mask(), 0u) << band.Name();
                    used |= slot.Mask();
                }
            }
        }
    }
}

struct InsideCase {
    std::vector<std::string> words;
    std::size_t inner;  // the word that reads inside...
    std::size_t outer;  // ...this later-listed one
    std::size_t offset;
};

TEST(SlotPlannerTest, WordInsideALaterWordGetsTheEarlierSlot) {
    const std::vector<InsideCase> cases = {
        {{"ROCK", "WEB", "ROCKET"}, 0, 2, 0},
        {{"ICE", "VOICE"}, 0, 1, 2},
        {{"RAIN", "TRAIN", "RAINBOW"}, 0, 1, 1},
        {{"RAIN", "TRAIN", "RAINBOW"}, 0, 2, 0},
        {{"SEA", "SUNSHINE", "SEASIDE", "KEY", "KEYBOARD", "ANT"}, 0, 2, 0},
        {{"SEA", "SUNSHINE", "SEASIDE", "KEY", "KEYBOARD", "ANT"}, 3, 4, 0},
    };
    std::mt19937 rng(23);
    for (const InsideCase& c : cases) {
        for (int32_t round = 0; round < 10; ++round) {
            const auto cells = ToCells(SampleLevels::Deal(c.words, rng));
            for (int32_t variant = 0; variant < 4; ++variant) {
                const auto slots = SlotPlanner::Plan(cells, c.words, variant);
                const WordSlot& inner = slots[c.inner];
                // The cell in the outer slot where the inner word begins to read. For ICE in VOICE
                // the offset is 2, so ICE's own slot must start at a lower cell index than the
                // third cell of VOICE.
                const int32_t reading = slots[c.outer].Cell(static_cast<int32_t>(c.offset));
                EXPECT_LT(LineShift::CellOf(inner.x, inner.y), reading)
                    << c.words[c.inner] << " inside " << c.words[c.outer];
            }
        }
    }
}

}  // namespace
}  // namespace wordloop
