/*
 * Tests the constructive solver and its checker together: Solve turns a deal and its words into
 * moves, and Verify replays them and accepts only a completion at the last move. Random deals from
 * the sample bands give breadth, while fixed word lists cover words inside words, a deal that is
 * already spelled and malformed levels. Generators are seeded with constants, so failures repeat.
 */
#include "solver/Solver.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "solver/SampleLevels.h"
#include "tests/rules/BoardRows.h"

namespace wordloop {

// Names the band in test output instead of dumping its bytes.
void PrintTo(const LevelBand& band, std::ostream* os) {
    *os << band.Name();
}

namespace {

using rules::testing::LettersOf;

// Runs its tests once per band, with the band as the parameter.
class SolverBandTest : public testing::TestWithParam<LevelBand> {};

TEST_P(SolverBandTest, SolvesRandomDealsExactlyAtTheLastMove) {
    const LevelBand& band = GetParam();
    // A seed per band keeps a band's 25 deals the same when it is run alone through a test filter.
    std::mt19937 rng(static_cast<std::mt19937::result_type>(1000 + band.firstLevel));
    for (int32_t round = 0; round < 25; ++round) {
        const auto words = SampleLevels::PickWords(band.lengths, rng);
        const auto letters = SampleLevels::Deal(words, rng);
        const Solution solution = Solver::Solve(letters, words);
        ASSERT_TRUE(Solver::Verify(letters, words, solution.moves))
            << band.Name() << " round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryBand, SolverBandTest, testing::ValuesIn(SampleLevels::Bands()),
                         [](const testing::TestParamInfo<LevelBand>& info) {
                             // GoogleTest needs names that are unique and made of letters, digits
                             // or underscores, so this relies on no two bands sharing a first
                             // level. A first level of 1 gives Levels1.
                             return "Levels" + std::to_string(info.param.firstLevel);
                         });

TEST(SolverTest, WordsReadingInsideOtherWordsInEitherOrder) {
    // A shorter word is listed both before and after the word that contains it, as with ROCK and
    // ROCKET. Some sit at the start of the longer word, others at its end, such as ICE in VOICE or
    // BOW in RAINBOW.
    const std::vector<std::vector<std::string>> levels = {
        {"ROCK", "ROCKET"},           {"ROCKET", "ROCK"},
        {"ICE", "JUICE", "VOICE"},    {"RAIN", "TRAIN", "RAINBOW", "BOW"},
        {"PEN", "PENCIL", "PENGUIN"}, {"SUN", "SUNSHINE", "SEA", "SEASIDE", "TEA", "TEACHER"},
    };
    std::mt19937 rng(99);
    for (const auto& words : levels) {
        for (int32_t round = 0; round < 15; ++round) {
            const auto letters = SampleLevels::Deal(words, rng);
            const Solution solution = Solver::Solve(letters, words);
            ASSERT_TRUE(Solver::Verify(letters, words, solution.moves)) << words[0];
        }
    }
}

TEST(SolverTest, LevelAlreadySpelledStillTakesAMove) {
    // The game evaluates only after a move, so even a solved deal needs one.
    const auto letters =
        LettersOf({"CATDOG", "......", "......", "......", "......", "......", "......", "......"});
    const std::vector<std::string> words = {"CAT", "DOG"};
    const Solution solution = Solver::Solve(letters, words);
    // An empty list would be the natural answer for a board that already reads CAT and DOG, but
    // Verify needs a move at which the level completes.
    EXPECT_FALSE(solution.moves.empty());
    EXPECT_TRUE(Solver::Verify(letters, words, solution.moves));
}

TEST(SolverTest, SolutionsAreReproducible) {
    std::mt19937 rng(8);
    // These six lengths add up to 42 letters, leaving 6 of the 48 cells spare; one letter more is
    // rejected as a bad level below.
    const auto words = SampleLevels::PickWords({5, 6, 7, 8, 8, 8}, rng);
    const auto letters = SampleLevels::Deal(words, rng);
    EXPECT_EQ(Solver::Solve(letters, words).moves, Solver::Solve(letters, words).moves);
}

class VerifyTest : public testing::Test {
  protected:
    // The order matters: the letters are dealt from the words, and the moves are solved from both.
    // GoogleTest builds a new fixture for each test, and the fixed seed gives each the same level.
    VerifyTest() {
        std::mt19937 rng(4);
        words_ = SampleLevels::PickWords({3, 4, 5}, rng);
        letters_ = SampleLevels::Deal(words_, rng);
        moves_ = Solver::Solve(letters_, words_).moves;
    }

    std::vector<std::string> words_;
    std::vector<std::string> letters_;
    std::vector<SolverMove> moves_;
};

TEST_F(VerifyTest, AcceptsOnlyCompletionAtTheLastMove) {
    // Asserted first because the cases below are edits of this list, and pop_back needs it not to
    // be empty.
    ASSERT_TRUE(Solver::Verify(letters_, words_, moves_));
    EXPECT_FALSE(Solver::Verify(letters_, words_, {}));

    std::vector<SolverMove> tooShort = moves_;
    tooShort.pop_back();
    EXPECT_FALSE(Solver::Verify(letters_, words_, tooShort));

    std::vector<SolverMove> tooLong = moves_;
    // Whatever this move does to the words, the level was completed one move earlier, so the list
    // must be refused.
    tooLong.push_back(SolverMove{0, 0, Direction::Right});
    EXPECT_FALSE(Solver::Verify(letters_, words_, tooLong));
}

TEST_F(VerifyTest, MoveOutsideTheGridIsOutOfRange) {
    // Rows run from 0 to 7, so 8 is the first one outside. The level itself is valid, which leaves
    // the move as the cause of the exception.
    std::vector<SolverMove> moves = {SolverMove{0, 8, Direction::Left}};
    EXPECT_THROW(Solver::Verify(letters_, words_, moves), std::out_of_range);
}

// A level that must be refused, with a label that is printed when it is not.
struct BadLevel {
    const char* what;
    std::vector<std::string> letters;
    std::vector<std::string> words;
};

TEST(SolverTest, RejectsBadLevelsWithAClearError) {
    std::mt19937 rng(6);
    const std::vector<std::string> words = {"CAT", "TREE"};
    const auto letters = SampleLevels::Deal(words, rng);
    auto shortLetters = letters;
    shortLetters.pop_back();
    auto wideLetter = letters;
    // Still 48 entries, so the count is right and only the width of one entry is wrong.
    wideLetter[7] = "XY";
    // The right number of cells, but none of the letters of CAT.
    std::vector<std::string> noCat(48, "E");
    const std::vector<BadLevel> cases = {
        {"47 letters", shortLetters, words},
        {"a two-character letter", wideLetter, words},
        {"no words", letters, {}},
        {"seven words", letters, {"CAT", "DOG", "SUN", "HAT", "RED", "BOX", "CUP"}},
        {"a two-letter word", letters, {"CA"}},
        {"a nine-letter word", letters, {"CATERPILL"}},
        {"a lowercase word", letters, {"cat"}},
        {"a word twice", letters, {"CAT", "CAT"}},
        {"43 letters of words",
         std::vector<std::string>(48, "A"),
         {"AAAAAAAA", "AAAAAAAB", "AAAAAAAC", "AAAAAAAD", "AAAAAAAE", "AAA"}},
        {"letters the deal lacks", noCat, {"CAT"}},
    };
    for (const BadLevel& c : cases) {
        EXPECT_THROW(Solver::Solve(c.letters, c.words), std::invalid_argument) << c.what;
        // An empty move list on a valid level just returns false, so the exception here shows that
        // the level is checked before the moves are judged.
        EXPECT_THROW(Solver::Verify(c.letters, c.words, {}), std::invalid_argument) << c.what;
    }
}

}  // namespace
}  // namespace wordloop
