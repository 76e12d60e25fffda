/*
 * Puts boards in front of the running game scene and checks that tile marks, label colours and the
 * level's end agree with the dealt words. Each test fixes the words with ForceDeal before Launch.
 * It then either overwrites the letters and asks for an evaluation directly, or drags a row so
 * that the game's own handling of a move has to notice the win. Marks and colours are read after
 * the evaluation or move they should reflect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "content/GameState.h"
#include "gameplay/testing/MainTesting.h"
#include "rules/BoardSize.h"
#include "tests/gameplay/GameSceneFixture.h"
#include "tests/rules/MatchCases.h"

namespace wordloop::testing {
namespace {

using rules::testing::Cells;
using rules::testing::ZRowsWith;
using Case = rules::testing::MatchCase;
using Step = rules::testing::MatchStep;

class WordMatchingTest : public GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        SkipTutorial();
    }

    // All steps of a case share one launched scene, so a later step is evaluated on whatever the
    // earlier ones left behind. The table test calls this many times within one SetUp, which is
    // why the tutorial is skipped again here and the harness dropped at the end.
    void Run(const Case& c) {
        SCOPED_TRACE(c.what);
        ForceDeal(c.words, ZRows());
        SkipTutorial();
        Launch();
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("evaluation " + std::to_string(i + 1));
            const Step& step = c.steps[i];
            SetBoardLetters(step.rows);
            // The evaluation comes before the reads below, so tiles and labels are compared as
            // they stand after it.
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
            // Comparing whole sets catches a mark too many as well as a missing one.
            EXPECT_EQ(solved, step.solved);
            for (std::size_t w = 0; w < c.words.size(); ++w) {
                const bool found =
                    std::find(step.found.begin(), step.found.end(), c.words[w]) != step.found.end();
                // Labels count from 1 and words from 0, so word w is shown by label w + 1.
                EXPECT_EQ(Label(static_cast<int>(w) + 1).color.ToRgba8(),
                          found ? Main::kWordGreen : Main::kWordGrey)
                    << c.words[w];
            }
        }
        harness.reset();
    }
};

// The rules' own matching cases, through the controller: the tiles' letters and marks in, the
// tiles' looks and the labels' colours out.
TEST_F(WordMatchingTest, TilesAndLabelsShowTheVerdict) {
    for (const Case& c : rules::testing::MatchCases()) {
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
    // Two words are dealt, so the zero-based slots 2 to 5 (labels 3 to 6) have nothing to show.
    for (std::size_t i = 2; i < 6; ++i) {
        EXPECT_FALSE(slots.child(i).shownSelf()) << i;
        EXPECT_EQ(slots.child(i).child(0).Require<engine::Text>().text, "") << i;
    }
    EXPECT_TRUE(Object("Word1Bg").shownSelf());
    EXPECT_TRUE(Object("Word2Bg").shownSelf());
    // DOG fills columns 3 to 5 of row 6 while CAT is nowhere, so the second label must turn green
    // alone and the level stays open.
    SetBoardLetters(ZRowsWith({{6, "ZZZDOG"}}));
    EXPECT_FALSE(MainTesting::IsLevelComplete(controller()));
    EXPECT_EQ(Label(1).color.ToRgba8(), Main::kWordGrey);
    EXPECT_EQ(Label(2).color.ToRgba8(), Main::kWordGreen);
}

// The board of a level-213 deal that stayed open with every word spelled: row 2 moved left and
// back, the I that FRIDAY marked lands in EVICTION's column. That move ends the level.
TEST_F(WordMatchingTest, TheMoveThatSpellsEveryWordEndsTheLevel) {
    const std::vector<std::string> words = {"EVICTION", "PARTNER",  "FRIDAY",
                                            "VACATION", "BELIEVER", "SHARP"};
    const Rows spelled = {"VBPSFE", "AEAHRV", "CLRAII", "AITRDC",
                          "TENPAT", "IVEOYI", "OERNGO", "NRMJKN"};
    ForceDeal(words, spelled);
    Launch();
    Drag(0, 2, Dir::Left);
    ASSERT_TRUE(GameState::IsState(GameState::Active));
    EXPECT_EQ(Label(3).color.ToRgba8(), Main::kWordGreen) << "FRIDAY";
    Drag(0, 2, Dir::Right);
    EXPECT_EQ(BoardRows(), spelled);
    EXPECT_TRUE(GameState::IsState(GameState::NextAwait));
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(Label(i).color.ToRgba8(), Main::kWordGreen) << Label(i).text;
    }
    for (int y = 0; y < rules::kRows; ++y) {
        EXPECT_TRUE(TileAt(5, y).isSolved) << "EVICTION down the right-hand column, row " << y;
    }
    EXPECT_EQ(StoredInt("level"), 2);
    EXPECT_TRUE(h().RunUntil([] { return PanelShown(controller().levelCompleteAnimator); }, 120));
}

}  // namespace
}  // namespace wordloop::testing
