/*
 * Runs the word matcher on boards of text and checks the words found, the completion flag and the
 * marked cells. MarkedBoard stands between the tests and MatchWords: it serves letters and marks
 * through callbacks, then stores the solved cells as the marks for the next evaluation. The shared
 * cases are therefore played step by step, while two further tests look at cell order and repeated
 * words.
 */
#include "rules/WordMatch.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "rules/BoardSize.h"
#include "tests/rules/BoardRows.h"
#include "tests/rules/MatchCases.h"

namespace wordloop::rules {
namespace {

using testing::Cells;
using testing::RowCells;
using testing::Rows;
using testing::ZRowsWith;

// Letters that a move may rewrite while the marks stay, as tiles carry them from one
// evaluation to the next: found words' tiles keep their word, all others lose theirs.
class MarkedBoard {
  public:
    void SetLetters(const Rows& rows) { rows_ = rows; }

    MatchResult Evaluate(const std::vector<std::string>& words) {
        MatchResult result = MatchWords(
            words,
            [&](int32_t x, int32_t y) {
                // The view is taken before substr so that the result points into rows_. Calling
                // substr on the string itself would make a temporary and leave the view dangling.
                return std::string_view(rows_.at(static_cast<std::size_t>(y)))
                    .substr(static_cast<std::size_t>(x), 1);
            },
            [&](int32_t x, int32_t y) {
                // Marks are stored as the word's text, with empty text for an unmarked tile, so an
                // empty word could not be marked.
                const std::string& word = marks_.at(static_cast<std::size_t>(CellOf(x, y)));
                return TileMark{!word.empty(), word};
            });
        // Built only after MatchWords has read the old marks; cells that are not solved stay
        // empty.
        std::vector<std::string> next(static_cast<std::size_t>(kCells));
        for (const MatchedCell& cell : result.solvedCells) {
            next.at(static_cast<std::size_t>(CellOf(cell.x, cell.y))) = words.at(cell.wordIndex);
        }
        marks_ = std::move(next);
        return result;
    }

    Cells Marked() const {
        Cells cells;
        for (int32_t cell = 0; cell < kCells; ++cell) {
            if (!marks_.at(static_cast<std::size_t>(cell)).empty()) {
                cells.insert({XOf(cell), YOf(cell)});
            }
        }
        return cells;
    }

  private:
    Rows rows_ = ZRowsWith();
    std::vector<std::string> marks_ = std::vector<std::string>(static_cast<std::size_t>(kCells));
};

using Case = testing::MatchCase;
using Step = testing::MatchStep;

TEST(WordMatchTest, RulesOverRunsOfEvaluations) {
    for (const Case& c : testing::MatchCases()) {
        SCOPED_TRACE(c.what);
        // One board lasts for all steps of a case, because earlier marks affect later results.
        // With TOP marked first, CAT through the same T is found only on the second evaluation
        // after TOP breaks.
        MarkedBoard board;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("evaluation " + std::to_string(i + 1));
            const Step& step = c.steps[i];
            board.SetLetters(step.rows);
            const MatchResult result = board.Evaluate(c.words);
            EXPECT_EQ(result.foundWords, step.found);
            EXPECT_EQ(result.complete, step.complete);
            EXPECT_EQ(board.Marked(), step.solved);
        }
    }
}

TEST(WordMatchTest, SolvedCellsNameTheirWordInReadingOrder) {
    MarkedBoard board;
    board.SetLetters(ZRowsWith({{1, "ZDOGZZ"}, {5, "CATZZZ"}}));
    const MatchResult result = board.Evaluate({"CAT", "DOG"});
    ASSERT_EQ(result.solvedCells.size(), 6u);
    // Pairs are x, y. CAT comes first because it is first in the list, although DOG stands higher
    // on the board.
    const std::vector<std::pair<int, int>> cells = {{0, 5}, {1, 5}, {2, 5}, {1, 1}, {2, 1}, {3, 1}};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(result.solvedCells[i].x, cells[i].first) << i;
        EXPECT_EQ(result.solvedCells[i].y, cells[i].second) << i;
        EXPECT_EQ(result.solvedCells[i].wordIndex, i < 3 ? 0u : 1u) << i;
    }
}

TEST(WordMatchTest, AWordListedTwiceIsMatchedOnce) {
    MarkedBoard board;
    board.SetLetters(ZRowsWith({{0, "CATZZZ"}, {3, "CATZZZ"}}));
    // Each listing could have a row of its own, yet just the first row is marked and the level
    // stays incomplete.
    const MatchResult result = board.Evaluate({"CAT", "CAT"});
    EXPECT_EQ(result.foundWords, std::vector<std::string>{"CAT"});
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(board.Marked(), RowCells(0, 0, 3));
}

}  // namespace
}  // namespace wordloop::rules
