#include <gtest/gtest.h>

#include "content/GameState.h"
#include "tests/gameplay/GameSceneFixture.h"

namespace wordloop::testing {
namespace {

class PlayLevelTest : public GameSceneFixture {};

// A first launch played like a player would: confirm the tutorial, drag, wait for the panel,
// press Next. Everything goes through pointer input on the screen.
TEST_F(PlayLevelTest, AFirstLevelPlayedByPointerFromTutorialToNext) {
    ForceDeal({"CAT"}, OneMoveCatRows());
    Launch();
    SettlePanels();
    Tap("GotItButton");
    SettlePanels();

    Drag(0, 0, Dir::Right);
    EXPECT_EQ(BoardRows()[0], "CATZZZ");
    EXPECT_TRUE(GameState::IsState(GameState::NextAwait));
    EXPECT_TRUE(TileAt(0, 0).isSolved && TileAt(1, 0).isSolved && TileAt(2, 0).isSolved);
    EXPECT_EQ(StoredInt("level"), 2);
    EXPECT_EQ(h().mixer().PlayCount("slide"), 1);
    EXPECT_EQ(h().mixer().PlayCount("win"), 1);

    ASSERT_TRUE(h().RunUntil([] { return PanelShown(controller().levelCompleteAnimator); }, 120));
    SettlePanels();
    Tap("NextButton");
    EXPECT_TRUE(GameState::IsState(GameState::Active));
    EXPECT_EQ(LevelLabel(), "2");
    EXPECT_FALSE(TileAt(0, 0).isSolved);
}

// Two words, two moves: the word found first keeps its tiles while the second is made.
TEST_F(PlayLevelTest, ATwoWordLevelNeedsBothWordsAtOnce) {
    SkipTutorial();
    Rows rows = ZRows();
    rows[0] = "ZOZZZZ";
    rows[1] = "ZGZZZZ";
    rows[5] = "TZZZCA";
    rows[7] = "ZDZZZZ";
    ForceDeal({"CAT", "DOG"}, rows);
    Launch();

    Drag(0, 5, Dir::Left);
    EXPECT_EQ(BoardRows()[5], "ZZZCAT");
    EXPECT_TRUE(GameState::IsState(GameState::Active));
    EXPECT_EQ(Label(1).color.ToRgba8(), Main::kWordGreen);
    EXPECT_EQ(Label(2).color.ToRgba8(), Main::kWordGrey);

    Drag(1, 3, Dir::Down);
    EXPECT_EQ(TileAt(1, 0).letter + TileAt(1, 1).letter + TileAt(1, 2).letter, "DOG");
    EXPECT_TRUE(GameState::IsState(GameState::NextAwait));
    EXPECT_EQ(Label(1).color.ToRgba8(), Main::kWordGreen);
    EXPECT_EQ(Label(2).color.ToRgba8(), Main::kWordGreen);
    EXPECT_EQ(StoredInt("level"), 2);
}

}  // namespace
}  // namespace wordloop::testing
