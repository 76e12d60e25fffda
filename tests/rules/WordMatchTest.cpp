#include "rules/WordMatch.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "rules/BoardSize.h"
#include "tests/rules/BoardRows.h"

namespace wordloop::rules {
namespace {

using testing::Rows;
using testing::ZRowsWith;
using Cells = std::set<std::pair<int, int>>;

// Letters that a move may rewrite while the marks stay, as tiles carry them from one
// evaluation to the next: found words' tiles keep their word, all others lose theirs.
class MarkedBoard {
  public:
    void SetLetters(const Rows& rows) { rows_ = rows; }

    MatchResult Evaluate(const std::vector<std::string>& words) {
        MatchResult result = MatchWords(
            words,
            [&](int32_t x, int32_t y) {
                return std::string_view(rows_.at(static_cast<std::size_t>(y)))
                    .substr(static_cast<std::size_t>(x), 1);
            },
            [&](int32_t x, int32_t y) {
                const std::string& word = marks_.at(static_cast<std::size_t>(CellOf(x, y)));
                return TileMark{!word.empty(), word};
            });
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

Cells Row(int y, int x0, int len) {
    Cells c;
    for (int k = 0; k < len; ++k) {
        c.insert({x0 + k, y});
    }
    return c;
}

Cells Column(int x, int y0, int len) {
    Cells c;
    for (int k = 0; k < len; ++k) {
        c.insert({x, y0 + k});
    }
    return c;
}

Cells Join(Cells a, const Cells& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// One evaluation: the board a move left, and what it must find.
struct Step {
    Rows rows;
    std::vector<std::string> found;  // in the order found
    Cells solved;                    // every tile marked afterwards
    bool complete = false;
};

struct Case {
    const char* what;
    std::vector<std::string> words;
    std::vector<Step> steps;
};

// CAT along row 0 and TOP down column 2 share the T at (2, 0).
const Rows kCatAndTop = ZRowsWith({{0, "CATZZZ"}, {1, "ZZOZZZ"}, {2, "ZZPZZZ"}});
const Rows kTopOnly = ZRowsWith({{0, "ZZTZZZ"}, {1, "ZZOZZZ"}, {2, "ZZPZZZ"}});
const Rows kCatOnly = ZRowsWith({{0, "CATZZZ"}});

TEST(WordMatchTest, Rules) {
    const Case cases[] = {
        {"claim order: the earlier word takes the shared tile",
         {"CAT", "TOP"},
         {{kCatAndTop, {"CAT"}, Row(0, 0, 3), false}}},
        {"claim order the other way round",
         {"TOP", "CAT"},
         {{kCatAndTop, {"TOP"}, Column(2, 0, 3), false}}},
        {"a word still spelled keeps its tiles whatever its place in the list",
         {"CAT", "TOP"},
         {{kTopOnly, {"TOP"}, Column(2, 0, 3), false},
          {kCatAndTop, {"TOP"}, Column(2, 0, 3), false}}},
        {"a word spelled through a tile of a word just broken waits one evaluation",
         {"CAT", "TOP"},
         {{kTopOnly, {"TOP"}, Column(2, 0, 3), false},
          {kCatOnly, {}, {}, false},
          {kCatOnly, {"CAT"}, Row(0, 0, 3), false}}},
        {"a found word may be found again elsewhere with its own tiles",
         {"CAT"},
         {{kCatOnly, {"CAT"}, Row(0, 0, 3), true},
          {ZRowsWith({{0, "ZCATZZ"}}), {"CAT"}, Row(0, 1, 3), true}}},
        {"only the first reading in visiting order is marked",
         {"CAT"},
         {{ZRowsWith({{5, "ZCATZZ"}, {2, "ZZZCAT"}}), {"CAT"}, Row(2, 3, 3), true}}},
        {"horizontal before vertical at the same start cell",
         {"CAT"},
         {{ZRowsWith({{3, "CATZZZ"}, {4, "AZZZZZ"}, {5, "TZZZZZ"}}), {"CAT"}, Row(3, 0, 3), true}}},
        {"reversed, upward and wrapped readings are not found",
         {"CAT", "DOG", "PEN"},
         {{ZRowsWith({{0, "TACZZZ"}, {1, "ZGZZZZ"}, {2, "ZOZZZZ"}, {3, "ZDZZPE"}, {4, "NZZZZZ"}}),
           {},
           {},
           false}}},
        {"a broken word loses its marks",
         {"CAT", "DOG"},
         {{ZRowsWith({{0, "CATZZZ"}, {4, "ZZZDOG"}}),
           {"CAT", "DOG"},
           Join(Row(0, 0, 3), Row(4, 3, 3)),
           true},
          {ZRowsWith({{0, "CATZZZ"}, {4, "ZZZDOZ"}}), {"CAT"}, Row(0, 0, 3), false}}},
        {"complete only when all words are found in the same evaluation",
         {"CAT", "DOG"},
         {{kCatOnly, {"CAT"}, Row(0, 0, 3), false},
          {ZRowsWith({{4, "ZZZDOG"}}), {"DOG"}, Row(4, 3, 3), false}}},
        {"a row end does not continue into the next row",
         {"BALLOON"},
         {{ZRowsWith({{0, "BALLOO"}, {1, "NZZZZZ"}}), {}, {}, false}}},
        {"seven and eight letters are found only in columns",
         {"ELEPHANT", "BALLOON"},
         {{ZRowsWith({{0, "EZZZZZ"},
                      {1, "LZZBZZ"},
                      {2, "EZZAZZ"},
                      {3, "PZZLZZ"},
                      {4, "HZZLZZ"},
                      {5, "AZZOZZ"},
                      {6, "NZZOZZ"},
                      {7, "TZZNZZ"}}),
           {"ELEPHANT", "BALLOON"},
           Join(Column(0, 0, 8), Column(3, 1, 7)),
           true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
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
    const MatchResult result = board.Evaluate({"CAT", "CAT"});
    EXPECT_EQ(result.foundWords, std::vector<std::string>{"CAT"});
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(board.Marked(), Row(0, 0, 3));
}

}  // namespace
}  // namespace wordloop::rules
