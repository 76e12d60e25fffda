#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/gameplay/PlayFixture.h"

namespace wordloop::testing {
namespace {

using rules::Direction;
using Cell = KeyboardPlay::CursorCell;

// Letters that spell neither CAT nor DOG, different enough that any shift shows.
Rows MixedRows() {
    const std::string letters = "BEFHIJKLMNPQRSUVWXYZ";
    Rows rows = ZRows();
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            rows[y][x] = letters[(y * 7 + x) % letters.size()];
        }
    }
    return rows;
}

class KeyboardPlayTest : public PlayFixture {
  protected:
    void Start(const std::vector<std::string>& words = {"CAT"},
               const Rows& rows = OneMoveCatRows()) {
        SkipTutorial();
        ForceDeal(words, rows);
        Launch();
    }
    void Keys(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            Key(name);
        }
    }
    // Shows the cursor and walks it from (0, 0) to `to`.
    void CursorTo(Cell to) {
        Key("Right");
        for (int32_t x = 0; x < to.column; ++x) {
            Key("Right");
        }
        for (int32_t y = 0; y < to.row; ++y) {
            Key("Down");
        }
        ASSERT_EQ(Cursor(), to);
    }
    static engine::SceneObject& Ring() { return *keyboard().cursorRing; }
};

// The first arrow shows the cursor where it is; later ones move it, wrapping at the edges. The
// ring lies around the tile of the cursor's cell.
TEST_F(KeyboardPlayTest, ArrowsShowTheCursorThenMoveItWrapping) {
    struct Case {
        std::vector<std::string> keys;
        Cell expected;
    };
    const Case cases[] = {
        {{"Up"}, {0, 0}},
        {{"Right", "Right"}, {1, 0}},
        {{"Right", "Left"}, {5, 0}},
        {{"Down", "Up"}, {0, 7}},
        {{"Down", "Down", "Down", "Right"}, {1, 2}},
        {{"Left", "Right", "Right", "Right", "Right", "Right", "Right"}, {0, 0}},
        {{"Up", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down"}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.keys));
        Start();
        EXPECT_EQ(Cursor(), std::nullopt);
        EXPECT_FALSE(Ring().shown());
        Keys(c.keys);
        EXPECT_EQ(Cursor(), c.expected);
        ASSERT_TRUE(Ring().shown());
        const engine::Transform::World tile =
            TileAt(c.expected.column, c.expected.row).object().transform().WorldGeometry();
        const engine::Transform::World ring = Ring().transform().WorldGeometry();
        EXPECT_EQ(ring.center.x, tile.center.x);
        EXPECT_EQ(ring.center.y, tile.center.y);
        EXPECT_GT(ring.size.x, tile.size.x);
        EXPECT_EQ(SlideSounds(), 0);
        harness.reset();
    }
}

// Shift+arrow is the drag of the cursor's tile that way: the same line, the same sound and
// matching, an undoable move; the cursor stays on its tile, through undo and redo too.
TEST_F(KeyboardPlayTest, ShiftArrowShiftsTheCursorTilesLineAsADragWould) {
    struct Case {
        std::string key;
        Direction dir;
        Cell after;
    };
    const Case cases[] = {
        {"Shift+Left", Direction::Left, {1, 3}},
        {"Shift+Right", Direction::Right, {3, 3}},
        {"Shift+Up", Direction::Up, {2, 2}},
        {"Shift+Down", Direction::Down, {2, 4}},
    };
    Rows rows = ZRows();
    rows[3] = "ABCDEF";
    for (int y = 0; y < 8; ++y) {
        rows[static_cast<std::size_t>(y)][2] = static_cast<char>('P' + y);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Start({"CAT"}, rows);
        CursorTo({2, 3});
        KeyAndSettle(c.key);
        EXPECT_EQ(BoardRows(), Shifted(rows, {2, 3, c.dir}));
        EXPECT_EQ(SlideSounds(), 1);
        EXPECT_EQ(controller().moveCount(), 1);
        EXPECT_EQ(MovesLabel(), "1");
        EXPECT_EQ(Cursor(), c.after);
        EXPECT_EQ(TileAt(c.after.column, c.after.row).letter, "S");  // the letter it was on
        KeyAndSettle("Ctrl+Z");
        EXPECT_EQ(BoardRows(), rows);
        EXPECT_EQ(Cursor(), (Cell{2, 3}));
        KeyAndSettle("Ctrl+Y");
        EXPECT_EQ(Cursor(), c.after);
        harness.reset();
    }
}

TEST_F(KeyboardPlayTest, AShiftKeyCompletesTheLevelAsADragWould) {
    Start();
    Key("Right");
    KeyAndSettle("Shift+Right");
    EXPECT_TRUE(GameState::IsState(GameState::NextAwait));
    EXPECT_EQ(WinSounds(), 1);
    EXPECT_EQ(Snapshot().solved[0], "111000");
}

// One shift key pressed during a glide is kept and made when the glide ends; any more are not.
// A kept shift is dropped when the board is no longer open to play by then.
TEST_F(KeyboardPlayTest, AShiftKeyDuringAGlideWaitsForIt) {
    Start({"CAT", "DOG"}, MixedRows());
    CursorTo({2, 3});
    Key("Shift+Right");
    h().Frames(2);
    ASSERT_EQ(mover().state(), Mover::MoveState::Gliding);
    Key("Shift+Down");
    Key("Shift+Left");
    EXPECT_EQ(keyboard().pendingShift(), Direction::Down);
    RunUntilIdle();
    h().Frames(1);
    RunUntilIdle();
    EXPECT_EQ(SlideSounds(), 2);
    EXPECT_EQ(controller().moveCount(), 2);
    EXPECT_EQ(MovesLabel(), "2");
    EXPECT_EQ(Cursor(), (Cell{3, 4}));
    EXPECT_EQ(BoardRows(),
              Shifted(Shifted(MixedRows(), {2, 3, Direction::Right}), {3, 3, Direction::Down}));
    EXPECT_EQ(keyboard().pendingShift(), std::nullopt);

    struct Case {
        const char* name;
        Rows rows;
        Cell cursor;
        std::function<void()> duringGlide;
    };
    const Case dropped[] = {
        {"TheGlideCompletedTheLevel", OneMoveCatRows(), {0, 0}, [] {}},
        {"ThePausePanelOpened", MixedRows(), {2, 3}, [this] { Tap("PauseButton"); }},
    };
    for (const Case& c : dropped) {
        SCOPED_TRACE(c.name);
        harness.reset();
        Start({"CAT"}, c.rows);
        CursorTo(c.cursor);
        Key("Shift+Right");
        h().Frames(1);
        Key("Shift+Down");
        c.duringGlide();
        RunUntilIdle();
        h().Frames(5);
        EXPECT_EQ(SlideSounds(), 1);
        EXPECT_EQ(BoardRows(), Shifted(c.rows, {c.cursor.column, c.cursor.row, Direction::Right}));
        EXPECT_EQ(keyboard().pendingShift(), std::nullopt);
    }
}

// Enter and Space press the primary button of the panel on top; with no panel they do nothing.
TEST_F(KeyboardPlayTest, EnterAndSpacePressTheShownPanelsPrimaryButton) {
    struct Case {
        const char* name;
        bool firstLaunch;
        std::function<void()> open;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"GotIt", true, [] {},
         [this] {
             EXPECT_TRUE(GameState::IsState(GameState::Active));
             EXPECT_EQ(StoredInt("tutorial_completed"), 1);
         }},
        {"Next", false,
         [this] {
             Drag({0, 0, Direction::Right});
             ASSERT_TRUE(
                 h().RunUntil([] { return PanelShown(controller().levelCompleteAnimator); }, 120));
         },
         [] {
             EXPECT_TRUE(GameState::IsState(GameState::Active));
             EXPECT_FALSE(PanelShown(controller().levelCompleteAnimator));
             EXPECT_EQ(LevelLabel(), "2");
         }},
        {"Resume", false, [this] { Tap("PauseButton"); },
         [] { EXPECT_FALSE(PanelShown(controller().pauseAnimator)); }},
        {"GotItAgain", false,
         [this] {
             Tap("PauseButton");
             SettlePanels();
             Tap("HowToPlayButton");
         },
         [] {
             // Back to the pause panel it was opened from.
             EXPECT_FALSE(PanelShown(controller().tutorialAnimator));
             EXPECT_TRUE(PanelShown(controller().pauseAnimator));
             EXPECT_TRUE(GameState::IsState(GameState::Active));
         }},
        {"NothingShown", false, [] {},
         [] {
             EXPECT_EQ(BoardRows(), OneMoveCatRows());
             EXPECT_FALSE(PanelShown(controller().pauseAnimator));
             EXPECT_EQ(LevelLabel(), "1");
         }},
    };
    for (const Case& c : cases) {
        for (const char* key : {"Enter", "Space"}) {
            SCOPED_TRACE(std::string(c.name) + " " + key);
            if (!c.firstLaunch) {
                SkipTutorial();
            }
            ForceDeal({"CAT"}, OneMoveCatRows());
            Launch();
            c.open();
            SettlePanels();
            Key(key);
            SettlePanels();
            c.check();
            harness.reset();
        }
    }
}

// While a panel or a card lies over the board, or play waits for Next, arrows and shift keys
// neither move the cursor nor any line, and undo and redo do nothing.
TEST_F(KeyboardPlayTest, KeysDoNothingWhileTheBoardIsNotOpen) {
    struct Case {
        const char* name;
        bool firstLaunch;
        std::function<void()> cover;
    };
    const Case cases[] = {
        {"Tutorial", true, [] {}},
        {"Pause", false, [this] { Tap("PauseButton"); }},
        {"HowToPlayAgain", false,
         [this] {
             Tap("PauseButton");
             SettlePanels();
             Tap("HowToPlayButton");
         }},
        {"NextAwait", false, [this] { KeyAndSettle("Shift+Right"); }},
        {"LevelComplete", false,
         [this] {
             KeyAndSettle("Shift+Right");
             ASSERT_TRUE(
                 h().RunUntil([] { return PanelShown(controller().levelCompleteAnimator); }, 120));
         }},
        {"AnotherCard", false, CoverTheBoardWithACard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.firstLaunch) {
            SkipTutorial();
        }
        ForceDeal({"CAT"}, OneMoveCatRows());
        Launch();
        if (!c.firstLaunch) {
            Key("Right");  // the cursor shows on (0, 0) before the board closes
            Drag({4, 4, Direction::Down});
            Key("Right");
        }
        c.cover();
        SettlePanels();
        const PlaySnapshot before = Snapshot();
        const std::optional<Cell> cursor = Cursor();
        const int slides = SlideSounds();
        for (const char* key :
             {"Right", "Down", "Shift+Right", "Shift+Up", "Ctrl+Z", "Ctrl+Y", "Ctrl+Shift+Z"}) {
            KeyAndSettle(key);
        }
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(Cursor(), cursor);
        EXPECT_EQ(SlideSounds(), slides);
        harness.reset();
    }
}

// Each new board, by Next, by Restart or by keys alone, starts the cursor at the top-left tile.
TEST_F(KeyboardPlayTest, EachNewBoardStartsTheCursorAtTheTopLeft) {
    struct Case {
        const char* name;
        std::function<void()> newBoard;
    };
    const Case cases[] = {
        {"Next",
         [this] {
             Drag({0, 0, Direction::Right});
             ASSERT_TRUE(
                 h().RunUntil([] { return PanelShown(controller().levelCompleteAnimator); }, 120));
             Tap("NextButton");
         }},
        {"Restart",
         [this] {
             Tap("PauseButton");
             SettlePanels();
             Tap("RestartButton");
         }},
        // The cursor stays shown throughout: only keys.
        {"KeysAlone",
         [this] {
             Keys({"Left", "Left", "Left", "Up", "Shift+Right"});  // back to (0, 0), the win
             ASSERT_TRUE(
                 h().RunUntil([] { return PanelShown(controller().levelCompleteAnimator); }, 120));
             Key("Enter");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        CursorTo({3, 1});
        c.newBoard();
        SettlePanels();
        ASSERT_EQ(LevelLabel(), std::string(c.name) == "Restart" ? "1" : "2");
        if (!Cursor()) {
            Key("Right");  // shows it where it now is
        }
        EXPECT_EQ(Cursor(), (Cell{0, 0}));
        harness.reset();
    }
}

// Any press of the pointer hides the cursor; the next arrow shows it again where it was.
TEST_F(KeyboardPlayTest, APointerPressHidesTheCursor) {
    const std::vector<std::pair<const char*, std::function<void()>>> presses = {
        {"TapATile", [this] { h().Click(h().ScreenPointOf(TileAt(4, 4).object())); }},
        {"TapTheBackground",
         [this] {
             h().Click({540, 40});
         }},
        {"PressWithinOneFrame",
         [this] {
             h().engine().PointerPressed({540, 40});
             h().engine().PointerReleased({540, 40});
             h().Frames(1);
         }},
    };
    for (const auto& [name, press] : presses) {
        SCOPED_TRACE(name);
        Start();
        CursorTo({3, 2});
        press();
        EXPECT_EQ(Cursor(), std::nullopt);
        EXPECT_FALSE(Ring().shown());
        Key("Left");
        EXPECT_EQ(Cursor(), (Cell{3, 2}));
        harness.reset();
    }
}

// Keys the game has no use for are left to others.
TEST_F(KeyboardPlayTest, OtherKeysAreNotTaken) {
    Start();
    KeyboardPlay& keys = keyboard();
    for (const char* name : {"Z", "Y", "Shift+Z", "Shift+Y", "Escape", "Ctrl+Left"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(keys.OnKey(*engine::ParseKeyPress(name)));
    }
    EXPECT_EQ(Cursor(), std::nullopt);
}

}  // namespace
}  // namespace wordloop::testing
