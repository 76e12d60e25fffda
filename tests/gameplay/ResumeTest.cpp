// The level in play outlives the launch: a new scene on the same store takes up the board with
// its words, tiles, marks, label colours, moves and undo and redo history; Next, Restart and a
// completed level leave nothing to take up, and a record that cannot be used is dropped.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "tests/gameplay/PlayFixture.h"

namespace wordloop::testing {
namespace {

using rules::Direction;

constexpr rules::Move kQuiet{0, 7, Direction::Right};  // row 7 is all Z
constexpr rules::Move kCat{0, 0, Direction::Right};
constexpr rules::Move kDog{0, 2, Direction::Right};

class ResumeTest : public PlayFixture {
  protected:
    void SetUp() override {
        PlayFixture::SetUp();
        SkipTutorial();
        ForceDeal({"CAT", "DOG"}, CatDogRows());
    }
    std::optional<std::string> Saved() { return prefs().GetText("board", "in_play"); }
    // A quit and a new launch on a store that kept all the last run wrote: the preferences and
    // the records. The process starts afresh, so its memory of used words is empty.
    void Relaunch() {
        auto kept = std::make_unique<engine::MemoryPrefsStore>();
        for (const char* key :
             {"level", "tutorial_completed", "music_value", "sound_value", "interst_counter"}) {
            if (const std::optional<engine::PrefValue> v = prefs().Get(key)) {
                if (const int32_t* i = std::get_if<int32_t>(&*v)) {
                    kept->SetInt(key, *i);
                } else {
                    kept->SetFloat(key, std::get<float>(*v));
                }
            }
        }
        for (const std::string_view table : engine::kRecordTables) {
            for (const std::string& key : prefs().TextKeys(std::string(table))) {
                kept->SetText(std::string(table), key, *prefs().GetText(std::string(table), key));
            }
        }
        harness.reset();
        ContentTesting::Reset();
        // A board that were dealt now would draw words of its own.
        Main::SetDealOverrideForTests({});
        pendingPrefs = std::move(kept);
        Launch();
    }
};

TEST_F(ResumeTest, TheBoardComesBackWithItsMarksMovesAndHistory) {
    Launch();
    EXPECT_FALSE(controller().resumed());
    Drag(kQuiet);
    Drag(kCat);
    Drag({3, 5, Direction::Up});
    KeyAndSettle("Ctrl+Z");
    const PlaySnapshot before = Snapshot();
    ASSERT_EQ(before.moves, 2);
    ASSERT_EQ(before.redoDepth, 1u);
    ASSERT_EQ(before.solved[0], "111000") << "CAT found";

    Relaunch();
    EXPECT_TRUE(controller().resumed());
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(controller().currentLevelParams->words, (std::vector<std::string>{"CAT", "DOG"}));
    EXPECT_EQ(Label(1).text, "CAT");
    EXPECT_EQ(GameState::UsedWords, (std::vector<std::string>{"CAT", "DOG"}));
    // Par is the dealt board's; the hint is worked out from the board taken up.
    controller().FinishHintSearchForTests();
    EXPECT_EQ(controller().par(), 2);
    EXPECT_EQ(controller().hint(), kDog);

    // The history goes on: the redo, the two undos, and a finish from there.
    KeyAndSettle("Ctrl+Y");
    EXPECT_EQ(controller().moveCount(), 3);
    KeyAndSettle("Ctrl+Z");
    KeyAndSettle("Ctrl+Z");
    EXPECT_EQ(Snapshot().solved[0], "000000") << "the undo takes CAT back";
    Drag(kCat);
    Drag(kDog);
    EXPECT_TRUE(GameState::IsState(GameState::NextAwait));
    EXPECT_EQ(StoredInt("level"), 2);
}

// Whatever moment a launch ends at, the record holds a judged board: the one before the move
// until the move is judged, then the one after it.
TEST_F(ResumeTest, TheRecordChangesOnlyWhenAStepIsJudged) {
    Launch();
    EXPECT_FALSE(Saved().has_value()) << "a fresh deal keeps nothing";
    Drag(kQuiet);
    const std::optional<std::string> afterOne = Saved();
    ASSERT_TRUE(afterOne.has_value());
    const engine::Vec2 at = h().ScreenPointOf(TileAt(2, 4).object());
    h().Press(at);
    h().Move(at + engine::Vec2{0, 60});
    ASSERT_EQ(mover().state(), Mover::MoveState::Gliding);
    EXPECT_EQ(Saved(), afterOne);
    h().Release();
    RunUntilIdle();
    EXPECT_NE(Saved(), afterOne);
    KeyAndSettle("Ctrl+Z");
    EXPECT_EQ(Saved().value_or("").substr(0, 11), "WLB1 1 1 1\n") << "one undone, one to redo";
}

TEST_F(ResumeTest, NextRestartAndACompletedLevelLeaveNothingToTakeUp) {
    Launch();
    Drag(kQuiet);
    Tap("PauseButton");
    SettlePanels();
    Tap("RestartButton");
    EXPECT_FALSE(Saved().has_value()) << "Restart";

    Drag(kQuiet);
    Drag(kCat);
    Drag(kDog);
    EXPECT_FALSE(Saved().has_value()) << "the completed level";
    Relaunch();
    EXPECT_FALSE(controller().resumed());
    EXPECT_EQ(LevelLabel(), "2");
    EXPECT_EQ(controller().moveCount(), 0);

    ForceDeal({"CAT", "DOG"}, CatDogRows());
    Drag(kQuiet);
    ASSERT_TRUE(Saved().has_value());
    Tap("PauseButton");
    SettlePanels();
    Tap("RestartButton");
    EXPECT_FALSE(controller().resumed()) << "until the next set-up only";
    Drag(kCat);
    Drag(kDog);
    ASSERT_TRUE(h().RunUntil([] { return PanelShown(controller().levelCompleteAnimator); }, 120));
    SettlePanels();
    Tap("NextButton");
    EXPECT_FALSE(Saved().has_value()) << "Next";
}

// A record that cannot be read, or belongs to another level, goes with one log line; the level
// number stays and the level is dealt as if nothing had been kept.
TEST_F(ResumeTest, AnUnusableRecordIsDroppedWithOneLineAndTheLevelDealt) {
    Launch();
    Drag(kQuiet);
    const std::string level1 = *Saved();
    harness.reset();
    struct Case {
        const char* what;
        std::string record;
        const char* line;
    };
    const Case cases[] = {
        {"unreadable", "WLB1 3 0 0\nWL1 0 CAT", "SAVED GAME DROPPED: a saved game has a board"},
        {"another level's", level1,
         "SAVED GAME DROPPED: it is of level 1, the player is on level 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreInt("level", 3);
        SkipTutorial();
        pendingPrefs->SetText("board", "in_play", c.record);
        NewLog();
        Launch();
        std::vector<std::string> dropped;
        for (const std::string& line : NewLog()) {
            if (line.rfind("SAVED GAME DROPPED", 0) == 0) {
                dropped.push_back(line);
            }
        }
        ASSERT_EQ(dropped.size(), 1u);
        EXPECT_EQ(dropped[0].rfind(c.line, 0), 0u) << dropped[0];
        EXPECT_FALSE(controller().resumed());
        EXPECT_EQ(LevelLabel(), "3");
        EXPECT_EQ(controller().moveCount(), 0);
        EXPECT_EQ(BoardRows(), CatDogRows()) << "the level dealt as usual";
        EXPECT_FALSE(Saved().has_value());
        harness.reset();
    }
}

}  // namespace
}  // namespace wordloop::testing
