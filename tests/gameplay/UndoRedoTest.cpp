#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/gameplay/PlayFixture.h"

namespace wordloop::testing {
namespace {

using rules::Direction;

// CAT along row 0 and TOE along row 3, as dealt. A board that spells every word ends the level
// whatever the marks, so the dealt board, never judged, is the one an undo can complete on:
// a move that breaks CAT, then its undo.
Rows SpelledDealRows() {
    Rows rows = ZRows();
    rows[0] = "CATZZZ";
    rows[3] = "ZZZTOE";
    return rows;
}

enum class Act { Drag, Undo, Redo };

struct Step {
    Act act;
    std::string how;     // Undo and Redo: "button" or a key name
    rules::Move move{};  // Drag only
    int32_t movesAfter = 0;
};

Step DragStep(rules::Move m, int32_t movesAfter) {
    return {Act::Drag, "", m, movesAfter};
}
Step UndoStep(std::string how, int32_t movesAfter) {
    return {Act::Undo, std::move(how), {}, movesAfter};
}
Step RedoStep(std::string how, int32_t movesAfter) {
    return {Act::Redo, std::move(how), {}, movesAfter};
}

struct Replay {
    const char* name;
    std::vector<std::string> words;
    Rows rows;
    std::vector<Step> steps;
};

class UndoRedoTest : public PlayFixture {
  protected:
    void Start(const std::vector<std::string>& words, const Rows& rows) {
        SkipTutorial();
        ForceDeal(words, rows);
        Launch();
    }
    void Do(const Step& step) {
        if (step.act == Act::Drag) {
            Drag(step.move);
        } else if (step.how == "button") {
            Tap("UndoButton");
            RunUntilIdle();
        } else {
            KeyAndSettle(step.how);
        }
    }
    // What the board shows and keeps, without the move lists a twin played by drags lacks.
    static PlaySnapshot Seen() {
        PlaySnapshot s = Snapshot();
        s.moves = 0;
        s.movesLabel.clear();
        s.undoDepth = 0;
        s.redoDepth = 0;
        return s;
    }
};

// Each undo and redo is compared with a twin game in which the player drags the line back (or
// again) by hand: the same letters, tile marks, label colours and state, and one slide sound.
TEST_F(UndoRedoTest, UndoAndRedoLeaveWhatTheDragWouldLeave) {
    const rules::Move cat{0, 0, Direction::Right};
    const rules::Move dog{3, 2, Direction::Right};
    const Replay cases[] = {
        {"UndoUnfindsAWordAndRedoFindsItAgain",
         {"CAT", "DOG"},
         CatDogRows(),
         {DragStep(cat, 1), UndoStep("button", 0), RedoStep("Ctrl+Y", 1), UndoStep("Ctrl+Z", 0),
          RedoStep("Ctrl+Shift+Z", 1), DragStep(dog, 2)}},
        {"UndoingSeveralShiftsInTurn",
         {"CAT", "DOG"},
         CatDogRows(),
         {DragStep({5, 3, Direction::Up}, 1), DragStep(cat, 2),
          DragStep({1, 2, Direction::Left}, 3), UndoStep("Ctrl+Z", 2), UndoStep("Ctrl+Z", 1),
          UndoStep("button", 0), RedoStep("Ctrl+Y", 1), RedoStep("Ctrl+Y", 2)}},
        {"AnUndoThatCompletesTheLevel",
         {"CAT", "TOE"},
         SpelledDealRows(),
         {DragStep({0, 0, Direction::Down}, 1), UndoStep("Ctrl+Z", 0)}},
    };
    for (const Replay& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PlaySnapshot> seen;
        std::vector<rules::Move> played;  // the drags the twin makes
        {
            Start(c.words, c.rows);
            std::vector<rules::Move> undo;
            std::vector<rules::Move> redo;
            for (const Step& step : c.steps) {
                const int slides = SlideSounds();
                Do(step);
                EXPECT_EQ(SlideSounds(), slides + 1);
                EXPECT_EQ(controller().moveCount(), step.movesAfter);
                EXPECT_EQ(MovesLabel(), std::to_string(step.movesAfter));
                seen.push_back(Seen());
                if (step.act == Act::Drag) {
                    undo.push_back(step.move);
                    redo.clear();
                    played.push_back(step.move);
                } else if (step.act == Act::Undo) {
                    const rules::Move m = undo.back();
                    undo.pop_back();
                    redo.push_back(m);
                    played.push_back({m.column, m.row, rules::Opposite(m.dir)});
                } else {
                    const rules::Move m = redo.back();
                    redo.pop_back();
                    undo.push_back(m);
                    played.push_back(m);
                }
                EXPECT_EQ(controller().undoDepth(), undo.size());
                EXPECT_EQ(controller().redoDepth(), redo.size());
            }
            harness.reset();
        }
        Start(c.words, c.rows);
        for (std::size_t i = 0; i < played.size(); ++i) {
            Drag(played[i]);
            EXPECT_EQ(Seen(), seen[i]) << "step " << i + 1;
        }
        harness.reset();
    }
}

// The undo takes the found word back: its tiles lose their look, its label its green.
TEST_F(UndoRedoTest, AnUndoUnfindsTheWordTheShiftFound) {
    Start({"CAT", "DOG"}, CatDogRows());
    const PlaySnapshot before = Snapshot();
    Drag({0, 0, Direction::Right});
    EXPECT_EQ(Snapshot().solved[0], "111000");
    EXPECT_EQ(controller().wordTexts[0]->color.ToRgba8(), Main::kWordGreen);
    KeyAndSettle("Ctrl+Z");
    PlaySnapshot after = Snapshot();
    EXPECT_EQ(after.redoDepth, 1u);
    after.redoDepth = 0;
    EXPECT_EQ(after, before);
}

// A level completed by an undo ends like any other: the win, the next level stored, and the
// panel that counts the moves the board took.
TEST_F(UndoRedoTest, ALevelCompletedByAnUndoEndsAsAfterADrag) {
    Start({"CAT", "TOE"}, SpelledDealRows());
    Drag({0, 0, Direction::Down});
    ASSERT_TRUE(GameState::IsState(GameState::Active));
    KeyAndSettle("Ctrl+Z");
    EXPECT_TRUE(GameState::IsState(GameState::NextAwait));
    EXPECT_EQ(WinSounds(), 1);
    EXPECT_EQ(StoredInt("level"), 2);
    ASSERT_TRUE(h().RunUntil([] { return PanelShown(controller().levelCompleteAnimator); }, 120));
    EXPECT_EQ(Object("LevelCompleteMessage").Require<engine::Text>().text,
              "Every word found in 0 moves! Par 1.");
}

// A new shift forgets what could be redone; every level set-up forgets both lists and the count.
TEST_F(UndoRedoTest, ANewShiftClearsRedoAndEverySetUpClearsBoth) {
    Start({"CAT", "DOG"}, CatDogRows());
    Drag({4, 3, Direction::Up});
    Drag({4, 3, Direction::Up});
    KeyAndSettle("Ctrl+Z");
    ASSERT_EQ(controller().redoDepth(), 1u);
    Drag({1, 5, Direction::Left});
    EXPECT_EQ(controller().redoDepth(), 0u);
    EXPECT_EQ(controller().undoDepth(), 2u);
    EXPECT_EQ(MovesLabel(), "2");
    const int slides = SlideSounds();
    KeyAndSettle("Ctrl+Y");
    EXPECT_EQ(SlideSounds(), slides);
    EXPECT_EQ(MovesLabel(), "2");  // nothing to redo: the count stays

    const std::vector<std::pair<const char*, std::function<void()>>> setUps = {
        {"Restart",
         [this] {
             Tap("PauseButton");
             SettlePanels();
             Tap("RestartButton");
         }},
        {"Next",
         [this] {
             Drag({0, 0, Direction::Right});
             Drag({3, 2, Direction::Right});
             ASSERT_TRUE(
                 h().RunUntil([] { return PanelShown(controller().levelCompleteAnimator); }, 120));
             SettlePanels();
             Tap("NextButton");
         }},
    };
    for (const auto& [name, setUp] : setUps) {
        SCOPED_TRACE(name);
        Drag({4, 3, Direction::Up});
        Drag({4, 3, Direction::Up});
        KeyAndSettle("Ctrl+Z");
        setUp();
        EXPECT_EQ(controller().undoDepth(), 0u);
        EXPECT_EQ(controller().redoDepth(), 0u);
        EXPECT_EQ(MovesLabel(), "0");
        EXPECT_EQ(BoardRows(), CatDogRows());
    }
    // A new scene starts from nothing too, and the count is never stored.
    harness.reset();
    Start({"CAT", "DOG"}, CatDogRows());
    EXPECT_EQ(controller().moveCount(), 0);
    EXPECT_EQ(MovesLabel(), "0");
}

TEST_F(UndoRedoTest, TheLevelCompletePanelCountsTheMoves) {
    struct Case {
        std::vector<rules::Move> drags;
        const char* message;
    };
    const Case cases[] = {
        {{{0, 0, Direction::Right}}, "Every word found in 1 move! Par 1."},
        {{{0, 0, Direction::Left}, {0, 0, Direction::Right}, {0, 0, Direction::Right}},
         "Every word found in 3 moves! Par 1."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Start({"CAT"}, OneMoveCatRows());
        for (const rules::Move& m : c.drags) {
            Drag(m);
        }
        ASSERT_TRUE(
            h().RunUntil([] { return PanelShown(controller().levelCompleteAnimator); }, 120));
        EXPECT_EQ(Object("LevelCompleteMessage").Require<engine::Text>().text, c.message);
        harness.reset();
    }
}

// Undo is refused, and the button drawn dimmed and unclickable, whenever it is not allowed;
// neither the button nor the key moves anything then.
TEST_F(UndoRedoTest, UndoIsRefusedAndDrawnDisabledWhenNotAllowed) {
    struct Case {
        const char* name;
        bool history;      // a shift made first, so only the situation itself forbids undo
        bool pointerHeld;  // a click would end the situation: only the key and the call try
        std::function<void()> situation;
    };
    const Case cases[] = {
        {"NothingToUndo", false, false, [] {}},
        {"Tutorial", true, false, [] { GameState::SetState(GameState::Tutorial); }},
        {"NextAwait", true, false,
         [this] {
             Drag({0, 0, Direction::Right});
         }},
        {"LevelCompletePanel", true, false,
         [this] {
             Drag({0, 0, Direction::Right});
             ASSERT_TRUE(
                 h().RunUntil([] { return PanelShown(controller().levelCompleteAnimator); }, 120));
         }},
        {"Armed", true, true, [this] { h().Press(h().ScreenPointOf(TileAt(2, 4).object())); }},
        {"Gliding", true, true,
         [this] {
             const engine::Vec2 at = h().ScreenPointOf(TileAt(2, 4).object());
             h().Press(at);
             h().Move(at + engine::Vec2{0, 60});
             ASSERT_EQ(mover().state(), Mover::MoveState::Gliding);
         }},
        {"PausePanel", true, false, [this] { Tap("PauseButton"); }},
        {"HowToPlayAgain", true, false,
         [this] {
             Tap("PauseButton");
             SettlePanels();
             Tap("HowToPlayButton");
         }},
        {"AnotherCard", true, false, CoverTheBoardWithACard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start({"CAT"}, OneMoveCatRows());
        if (c.history) {
            Drag({3, 6, Direction::Down});
            ASSERT_TRUE(UndoButton().enabled);
            EXPECT_EQ(UndoAlpha(), 1.0f);
        }
        c.situation();
        h().Frames(1);  // the button is brought up to date in every frame
        const std::size_t depth = controller().undoDepth();
        EXPECT_FALSE(controller().CanUndo());
        EXPECT_FALSE(UndoButton().enabled);
        EXPECT_LT(UndoAlpha(), 0.5f);

        // The situation's own shift, if any, is made already.
        const Rows board = BoardRows();
        const int slides = SlideSounds();
        Key("Ctrl+Z");
        EXPECT_FALSE(controller().Undo());
        if (!c.pointerHeld) {
            h().Click(h().ScreenPointOf(Object("UndoButton")));
        }
        h().Release();
        RunUntilIdle();
        h().Frames(20);
        EXPECT_EQ(BoardRows(), board);
        EXPECT_EQ(SlideSounds(), slides);
        // The glide under way is a shift of its own, recorded when it ends.
        EXPECT_EQ(controller().undoDepth(), depth + (std::string(c.name) == "Gliding" ? 1 : 0));
        EXPECT_EQ(MovesLabel(), std::to_string(controller().moveCount()));
        harness.reset();
    }
}

}  // namespace
}  // namespace wordloop::testing
