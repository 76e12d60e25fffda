#include "rules/LetterGrid.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/rules/BoardRows.h"

namespace wordloop::rules {
namespace {

using testing::LettersOf;

// 48 letters cycling through the alphabet: cell i shows 'A' + i % 26.
std::vector<std::string> AlphabetLetters(std::size_t count = 48) {
    std::vector<std::string> letters;
    for (std::size_t i = 0; i < count; ++i) {
        letters.emplace_back(1, static_cast<char>('A' + i % 26));
    }
    return letters;
}

TEST(LetterGridTest, LaysLettersOutRowByRowFromTheTop) {
    const LetterGrid grid(AlphabetLetters());
    EXPECT_EQ(grid.Letter(0, 0), 'A');
    EXPECT_EQ(grid.Letter(5, 0), 'F');       // letter 5
    EXPECT_EQ(grid.Letter(0, 1), 'G');       // letter 6
    EXPECT_EQ(grid.Letter(5, 7), 'A' + 21);  // letter 47
    EXPECT_EQ(grid.LetterAt(1, 0), "B");
    EXPECT_EQ(grid.Mark(3, 3), LetterGrid::kNoMark);
}

TEST(LetterGridTest, IgnoresLettersPastTheFortyEighth) {
    const LetterGrid grid(AlphabetLetters(50));
    const LetterGrid first(AlphabetLetters(48));
    for (int32_t y = 0; y < kRows; ++y) {
        EXPECT_EQ(grid.Row(y), first.Row(y));
    }
}

TEST(LetterGridTest, RejectsBadLetters) {
    EXPECT_THROW(LetterGrid(AlphabetLetters(47)), std::invalid_argument);
    std::vector<std::string> letters = AlphabetLetters();
    letters[10] = "AB";
    EXPECT_THROW(LetterGrid{letters}, std::invalid_argument);
    letters[10] = "";
    EXPECT_THROW(LetterGrid{letters}, std::invalid_argument);
}

TEST(LetterGridTest, CellsOutsideTheGridAreOutOfRange) {
    LetterGrid grid(AlphabetLetters());
    EXPECT_THROW(grid.Letter(6, 0), std::out_of_range);
    EXPECT_THROW(grid.Letter(0, 8), std::out_of_range);
    EXPECT_THROW(grid.Letter(-1, 0), std::out_of_range);
    EXPECT_THROW(grid.Apply(Move{6, 0, Direction::Right}), std::out_of_range);
    EXPECT_THROW(grid.Apply(Move{0, -1, Direction::Up}), std::out_of_range);
}

struct ShiftCase {
    Direction dir;
    int32_t column;  // the pressed tile
    int32_t row;
    std::string expected;  // the shifted line, left to right or top to bottom
};

class LetterGridShiftTest : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(LetterGridShiftTest, ShiftsThePressedTilesLineByOneCell) {
    const ShiftCase& c = GetParam();
    const bool isRow = c.dir == Direction::Left || c.dir == Direction::Right;
    // Row 2 reads A..F and column 3 reads A..H; every other cell is '.'.
    std::vector<std::string> rows(8, "......");
    if (isRow) {
        rows[2] = "ABCDEF";
    } else {
        for (int32_t y = 0; y < 8; ++y) {
            rows[static_cast<std::size_t>(y)][3] = static_cast<char>('A' + y);
        }
    }
    LetterGrid grid(LettersOf(rows));
    grid.Apply(Move{c.column, c.row, c.dir});
    EXPECT_EQ(isRow ? grid.Row(2) : grid.Column(3), c.expected);
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 6; ++x) {
            if (isRow ? y != 2 : x != 3) {
                EXPECT_EQ(grid.Letter(x, y), '.') << x << ", " << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllDirections, LetterGridShiftTest,
                         ::testing::Values(ShiftCase{Direction::Right, 0, 2, "FABCDE"},
                                           ShiftCase{Direction::Right, 5, 2, "FABCDE"},
                                           ShiftCase{Direction::Left, 2, 2, "BCDEFA"},
                                           ShiftCase{Direction::Up, 3, 0, "BCDEFGHA"},
                                           ShiftCase{Direction::Up, 3, 7, "BCDEFGHA"},
                                           ShiftCase{Direction::Down, 3, 4, "HABCDEFG"}));

TEST(LetterGridTest, MarksTravelWithTheirTiles) {
    LetterGrid grid(AlphabetLetters());
    grid.SetMark(5, 0, 2);  // the tile F at the right end of row 0
    grid.SetMark(0, 7, 1);  // the bottom tile of column 0
    grid.Apply(Move{0, 0, Direction::Right});
    EXPECT_EQ(grid.Letter(0, 0), 'F');
    EXPECT_EQ(grid.Mark(0, 0), 2);
    EXPECT_EQ(grid.Mark(5, 0), LetterGrid::kNoMark);
    grid.Apply(Move{0, 3, Direction::Down});
    EXPECT_EQ(grid.Mark(0, 0), 1);  // the bottom tile wrapped to the top
    EXPECT_EQ(grid.Mark(0, 1), 2);  // and pushed F down
    EXPECT_EQ(grid.Mark(0, 7), LetterGrid::kNoMark);
}

TEST(LetterGridTest, EvaluationMarksFoundWordsAndResetsTheRest) {
    LetterGrid grid(LettersOf(
        {"CAT...", "......", "......", "......", "......", "......", "......", "......"}));
    grid.SetMark(4, 4, 0);  // a stale mark far from any word
    const std::vector<std::string> words = {"DOG", "CAT"};
    const MatchResult result = grid.Evaluate(words);
    EXPECT_EQ(result.foundWords, std::vector<std::string>{"CAT"});
    EXPECT_FALSE(result.complete);
    for (int32_t x = 0; x < 3; ++x) {
        EXPECT_EQ(grid.Mark(x, 0), 1);
    }
    EXPECT_EQ(grid.Mark(4, 4), LetterGrid::kNoMark);
    EXPECT_EQ(grid.Mark(3, 0), LetterGrid::kNoMark);
}

// Carry-over of marks between evaluations, with "CAR" listed before "BAT".
class CarryOverTest : public ::testing::Test {
  protected:
    static std::vector<std::string> Board(const std::string& row0, const std::string& row1,
                                          const std::string& row2, const std::string& row7) {
        return LettersOf({row0, row1, row2, "......", "......", "......", "......", row7});
    }
    // A shift that touches no word, only so that an evaluation runs.
    static constexpr Move kHarmless{0, 5, Direction::Right};

    const std::vector<std::string> words_ = {"CAR", "BAT"};
};

TEST_F(CarryOverTest, WordThroughATileOfAJustBrokenWordWaitsOneEvaluation) {
    // Column 1 down wraps C to the top: C A R reads down column 1 through BAT's A, and row 0
    // becomes B C T.
    LetterGrid grid(Board("BAT...", ".R....", "......", ".C...."));
    grid.Apply(kHarmless);
    EXPECT_EQ(grid.Evaluate(words_).foundWords, std::vector<std::string>{"BAT"});

    grid.Apply(Move{1, 0, Direction::Down});
    ASSERT_EQ(grid.Column(1).substr(0, 3), "CAR");
    EXPECT_TRUE(grid.Evaluate(words_).foundWords.empty());
    EXPECT_EQ(grid.Mark(1, 1), LetterGrid::kNoMark);  // the stale BAT mark is gone now

    grid.Apply(kHarmless);
    const MatchResult third = grid.Evaluate(words_);
    EXPECT_EQ(third.foundWords, std::vector<std::string>{"CAR"});
    EXPECT_EQ(grid.Mark(1, 1), 0);
}

TEST_F(CarryOverTest, FoundWordKeepsItsTileFromAnEarlierListedWord) {
    // Row 0 right brings C above BAT's A: C A R reads down column 1 while BAT stays intact.
    LetterGrid grid(Board("C.....", "BAT...", ".R....", "......"));
    grid.Apply(kHarmless);
    EXPECT_EQ(grid.Evaluate(words_).foundWords, std::vector<std::string>{"BAT"});

    grid.Apply(Move{0, 0, Direction::Right});
    ASSERT_EQ(grid.Column(1).substr(0, 3), "CAR");
    const MatchResult result = grid.Evaluate(words_);
    EXPECT_EQ(result.foundWords, std::vector<std::string>{"BAT"});
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(grid.Mark(1, 1), 1);
    EXPECT_EQ(grid.Mark(1, 0), LetterGrid::kNoMark);
}

TEST_F(CarryOverTest, SameBoardWithoutMarksFindsTheEarlierListedWord) {
    // Control for the case above: unmarked, CAR claims the shared A first.
    LetterGrid grid(Board(".C....", "BAT...", ".R....", "......"));
    grid.Apply(kHarmless);
    EXPECT_EQ(grid.Evaluate(words_).foundWords, std::vector<std::string>{"CAR"});
}

}  // namespace
}  // namespace wordloop::rules
