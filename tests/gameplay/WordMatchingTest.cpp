#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/testing/MainTesting.h"
#include "rules/BoardSize.h"
#include "tests/gameplay/GameSceneFixture.h"

namespace wordloop::testing {
namespace {

using Cells = std::set<std::pair<int, int>>;

// One evaluation: the board the move left, and what it must find.
struct Step {
    Rows rows;
    std::vector<std::string> found;  // in list order
    Cells solved;                    // every tile marked solved afterwards
    bool complete = false;
};

struct Case {
    const char* what;
    std::vector<std::string> words;
    std::vector<Step> steps;
};

Rows With(std::initializer_list<std::pair<int, std::string>> rows) {
    Rows r = ZRows();
    for (const auto& [y, text] : rows) {
        r[static_cast<std::size_t>(y)] = text;
    }
    return r;
}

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

// CAT along row 0 and TOP down column 2 share the T at (2, 0).
const Rows kCatAndTop = With({{0, "CATZZZ"}, {1, "ZZOZZZ"}, {2, "ZZPZZZ"}});
const Rows kTopOnly = With({{0, "ZZTZZZ"}, {1, "ZZOZZZ"}, {2, "ZZPZZZ"}});
const Rows kCatOnly = With({{0, "CATZZZ"}});

class WordMatchingTest : public GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        SkipTutorial();
    }

    void Run(const Case& c) {
        SCOPED_TRACE(c.what);
        ForceDeal(c.words, ZRows());
        SkipTutorial();
        Launch();
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("evaluation " + std::to_string(i + 1));
            const Step& step = c.steps[i];
            SetBoardLetters(step.rows);
            EXPECT_EQ(MainTesting::IsLevelComplete(controller()), step.complete);
            Cells solved;
            for (int y = 0; y < rules::kRows; ++y) {
                for (int x = 0; x < rules::kCols; ++x) {
                    const Piece& p = TileAt(x, y);
                    if (p.isSolved) {
                        solved.insert({x, y});
                    }
                }
            }
            EXPECT_EQ(solved, step.solved);
            for (std::size_t w = 0; w < c.words.size(); ++w) {
                const bool found =
                    std::find(step.found.begin(), step.found.end(), c.words[w]) != step.found.end();
                EXPECT_EQ(Label(static_cast<int>(w) + 1).color.ToRgba8(),
                          found ? Main::kWordGreen : Main::kWordGrey)
                    << c.words[w];
            }
        }
        harness.reset();
    }
};

// The matching rules themselves are tested on their own in tests/rules; these check that the
// controller applies them to the tiles' letters and marks, and shows the verdict.
TEST_F(WordMatchingTest, TilesAndLabelsShowTheVerdict) {
    const Case cases[] = {
        {"claim order: the earlier word takes the shared tile",
         {"CAT", "TOP"},
         {{kCatAndTop, {"CAT"}, Row(0, 0, 3), false}}},
        {"a word spelled through a tile of a word just broken waits one evaluation",
         {"CAT", "TOP"},
         {{kTopOnly, {"TOP"}, Column(2, 0, 3), false},
          {kCatOnly, {}, {}, false},
          {kCatOnly, {"CAT"}, Row(0, 0, 3), false}}},
        {"a broken word loses its look and its label",
         {"CAT", "DOG"},
         {{With({{0, "CATZZZ"}, {4, "ZZZDOG"}}),
           {"CAT", "DOG"},
           Join(Row(0, 0, 3), Row(4, 3, 3)),
           true},
          {With({{0, "CATZZZ"}, {4, "ZZZDOZ"}}), {"CAT"}, Row(0, 0, 3), false}}},
        {"complete only when all words are found in the same evaluation",
         {"CAT", "DOG"},
         {{kCatOnly, {"CAT"}, Row(0, 0, 3), false},
          {With({{4, "ZZZDOG"}}), {"DOG"}, Row(4, 3, 3), false}}},
    };
    for (const Case& c : cases) {
        Run(c);
    }
}

TEST_F(WordMatchingTest, LabelsFollowTheWordsInListOrderAndEmptySlotsNeverTurnGreen) {
    ForceDeal({"CAT", "DOG"}, ZRows());
    Launch();
    EXPECT_EQ(Label(1).text, "CAT");
    EXPECT_EQ(Label(2).text, "DOG");
    // Hidden slots cannot be found by name; reach their labels through the slot area.
    const engine::SceneObject& slots = Object("WordSlots");
    for (std::size_t i = 2; i < 6; ++i) {
        EXPECT_FALSE(slots.child(i).shownSelf()) << i;
        EXPECT_EQ(slots.child(i).child(0).Require<engine::Text>().text, "") << i;
    }
    EXPECT_TRUE(Object("Word1Bg").shownSelf());
    EXPECT_TRUE(Object("Word2Bg").shownSelf());
    SetBoardLetters(With({{6, "ZZZDOG"}}));
    EXPECT_FALSE(MainTesting::IsLevelComplete(controller()));
    EXPECT_EQ(Label(1).color.ToRgba8(), Main::kWordGrey);
    EXPECT_EQ(Label(2).color.ToRgba8(), Main::kWordGreen);
}

}  // namespace
}  // namespace wordloop::testing
