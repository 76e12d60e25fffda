#include <cmath>
#include <cstdlib>
#include <random>

#include <ostream>

#include "tests/board/BoardFixture.h"

namespace wordloop::testing {
namespace {

using MoverTest = BoardFixture;

// Cell [x, y] of the tile at `at` along a row or column.
struct LineCell {
    int32_t x, y;
};
LineCell OnLine(bool row, int32_t index, int32_t at) {
    return row ? LineCell{at, index} : LineCell{index, at};
}

struct ShiftCase {
    const char* name;
    bool row;           // the line holding A, B, C, ...: a row, else a column
    int32_t index;      // which row or column
    int32_t pressAt;    // the pressed tile's place along the line
    engine::Vec2 drag;  // screen pixels, y up
    const char* expected;
};
void PrintTo(const ShiftCase& c, std::ostream* os) {
    *os << c.name;
}

class MoverShiftTest : public MoverTest, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(MoverShiftTest, ShiftsTheLineCyclically) {
    const ShiftCase& c = GetParam();
    board().Initialize(LettersWithLine(c.row, c.index));
    const auto before = Rows();
    const LineCell pressed = OnLine(c.row, c.index, c.pressAt);
    Drag(pressed.x, pressed.y, c.drag);
    ASSERT_EQ(mover().state(), Mover::MoveState::Gliding);
    // The grid changes at once; the tiles glide at 60 frames per second and the wrapped one,
    // crossing the whole line, arrives last, on the 15th tick.
    EXPECT_EQ(LineLetters(c.row, c.index), c.expected);
    ExpectConsistent(false);
    EXPECT_EQ(RunUntilIdle(), 15);
    EXPECT_EQ(LineLetters(c.row, c.index), c.expected);
    ExpectConsistent();
    const auto after = Rows();
    for (int32_t y = 0; y < kRows; ++y) {
        for (int32_t x = 0; x < kCols; ++x) {
            if (c.row ? y != c.index : x != c.index) {
                EXPECT_EQ(after[y][x], before[y][x]) << "off the line: " << x << ", " << y;
            }
        }
    }
}

// A shift asked for by direction (the keyboard, undo) is the drag's shift, made in the next
// tick with the same events.
TEST_P(MoverShiftTest, ShiftLineMakesTheDragsShift) {
    const ShiftCase& c = GetParam();
    board().Initialize(LettersWithLine(c.row, c.index));
    Record(Mover::initMoveEvent, "init");
    Record(Mover::finishMoveEvent, "finish");
    const auto before = Rows();
    const LineCell pressed = OnLine(c.row, c.index, c.pressAt);
    const rules::Direction dir = rules::DirectionOfDrag(c.drag.x, c.drag.y);
    ASSERT_TRUE(mover().ShiftLine(&PieceAt(pressed.x, pressed.y), dir));
    EXPECT_EQ(mover().state(), Mover::MoveState::Armed);
    EXPECT_EQ(Rows(), before);
    harness.Frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"init"});
    EXPECT_EQ(LineLetters(c.row, c.index), c.expected);
    EXPECT_EQ(mover().shift(), (rules::Move{pressed.x, pressed.y, dir}));
    EXPECT_EQ(RunUntilIdle(), 15);
    EXPECT_EQ(log, (std::vector<std::string>{"init", "finish"}));
    ExpectConsistent();
}

INSTANTIATE_TEST_SUITE_P(
    Directions, MoverShiftTest,
    ::testing::Values(ShiftCase{"RowRight", true, 2, 3, {30, 0}, "FABCDE"},
                      ShiftCase{"RowRightFromTheLastTile", true, 0, 5, {40, -20}, "FABCDE"},
                      ShiftCase{"RowLeft", true, 7, 0, {-30, 10}, "BCDEFA"},
                      ShiftCase{"ColumnUp", false, 0, 4, {10, 30}, "BCDEFGHA"},
                      ShiftCase{"ColumnDown", false, 5, 7, {0, -30}, "HABCDEFG"},
                      ShiftCase{"TieRightUpIsColumnUp", false, 2, 0, {20, 20}, "BCDEFGHA"},
                      ShiftCase{"TieLeftUpIsColumnUp", false, 1, 6, {-20, 20}, "BCDEFGHA"},
                      ShiftCase{"TieLeftDownIsColumnDown", false, 3, 2, {-20, -20}, "HABCDEFG"}),
    [](const auto& info) { return std::string(info.param.name); });

// Ticks until a tile that moved one cell stands on it, and until the shift finishes.
struct GlideTiming {
    const char* name;
    double dt;
    int oneCellArrives;
    int finishes;
};
void PrintTo(const GlideTiming& c, std::ostream* os) {
    *os << c.name;
}

class MoverGlideTest : public MoverTest, public ::testing::WithParamInterface<GlideTiming> {};

TEST_P(MoverGlideTest, FinishesWhenTheLastTileArrives) {
    const GlideTiming& c = GetParam();
    board().Initialize(LettersWithLine(true, 4));
    Record(Mover::finishMoveEvent, "finish");
    Drag(2, 4, {50, 0});
    const Piece& stepped = PieceAt(3, 4);  // the pressed tile, one cell to the right now
    ASSERT_EQ(stepped.letter, "C");
    int arrived = 0;
    int tick = 0;
    while (mover().state() != Mover::MoveState::Idle && tick < 100) {
        EXPECT_TRUE(log.empty()) << "finished early, tick " << tick;
        harness.Frames(1, c.dt);
        ++tick;
        if (arrived == 0 && stepped.rect->offset() == stepped.pos) {
            arrived = tick;
        }
    }
    EXPECT_EQ(arrived, c.oneCellArrives);
    EXPECT_EQ(tick, c.finishes);
    EXPECT_EQ(log, std::vector<std::string>{"finish"});
    ExpectConsistent();
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, MoverGlideTest,
                         ::testing::Values(GlideTiming{"At60", 1.0 / 60, 11, 15},
                                           GlideTiming{"At24", 1.0 / 24, 1, 2},
                                           GlideTiming{"SlowFrames", 0.2, 1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoverTest, ShiftsOnlyOnceTheDragExceeds24Pixels) {
    board().Initialize(LettersWithLine(true, 2));
    Record(Mover::initMoveEvent, "init");
    const engine::Vec2 start = ScreenOf(PieceAt(1, 2));
    harness.Press(start);
    for (const engine::Vec2 exactly : {engine::Vec2{24, 0}, {0, -24}, {-24, 0}, {0, 24}}) {
        harness.Move(start + exactly);
        EXPECT_EQ(mover().state(), Mover::MoveState::Armed);
        EXPECT_TRUE(log.empty());
    }
    harness.Move(start + engine::Vec2{24, 1});
    EXPECT_EQ(log, std::vector<std::string>{"init"});
    EXPECT_EQ(LineLetters(true, 2), "FABCDE");
}

// A press let go before its drag passed the threshold makes no shift: the mover is idle again
// at once, and a later, separate press and drag moves its own tile's line, once.
TEST_F(MoverTest, ATapLeavesTheMoverIdleForTheNextPress) {
    board().Initialize(LettersWithLine(true, 2));
    Record(Mover::initMoveEvent, "init");
    const auto before = Rows();
    const engine::Vec2 tapped = ScreenOf(PieceAt(1, 2));
    harness.Press(tapped);
    harness.Move(tapped + engine::Vec2{10, -10});
    EXPECT_EQ(mover().state(), Mover::MoveState::Armed);
    harness.Release();
    EXPECT_EQ(mover().state(), Mover::MoveState::Idle);
    harness.Frames(30);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Rows(), before);

    // Far from the tapped tile: it would have pulled row 2 to the right.
    Drag(5, 3, {0, -40});
    harness.Release();
    RunUntilIdle();
    EXPECT_EQ(log, std::vector<std::string>{"init"});
    auto expected = before;
    for (int32_t y = 0; y < kRows; ++y) {
        expected[static_cast<std::size_t>(y)][5] =
            before[static_cast<std::size_t>((y + kRows - 1) % kRows)][5];
    }
    EXPECT_EQ(Rows(), expected);
    ExpectConsistent();
}

// A flick whose press, drag and release all reach the engine in one frame still shifts.
TEST_F(MoverTest, AFlickLetGoBeforeTheTickStillShifts) {
    board().Initialize(LettersWithLine(true, 4));
    Record(Mover::initMoveEvent, "init");
    const engine::Vec2 start = ScreenOf(PieceAt(2, 4));
    harness.engine().PointerPressed(start);
    harness.engine().PointerMoved(start + engine::Vec2{-40, 5});
    harness.engine().PointerReleased(start + engine::Vec2{-40, 5});
    harness.engine().PointerMoved(start + engine::Vec2{0, 300});  // hovering on afterwards
    harness.Frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"init"});
    EXPECT_EQ(LineLetters(true, 4), "BCDEFA");
    RunUntilIdle();
    ExpectConsistent();
}

// A press whose release never came is ended by the next press, where the pointer last was: not
// dragged, it shifts nothing, and the new press arms on its own tile.
TEST_F(MoverTest, APressWithoutReleaseIsEndedByTheNext) {
    board().Initialize(LettersWithLine(false, 1));
    Record(Mover::initMoveEvent, "init");
    const auto before = Rows();
    harness.Press(ScreenOf(PieceAt(1, 0)));
    harness.Press(ScreenOf(PieceAt(4, 6)));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Rows(), before);
    ASSERT_EQ(mover().state(), Mover::MoveState::Armed);
    harness.Move(ScreenOf(PieceAt(4, 6)) + engine::Vec2{50, 0});
    EXPECT_EQ(log, std::vector<std::string>{"init"});
    auto expected = before;
    expected[6] = before[6].substr(5) + before[6].substr(0, 5);
    EXPECT_EQ(Rows(), expected);
    RunUntilIdle();
    ExpectConsistent();
}

// While a press is held, presses handed over for other tiles are ignored: the drag shifts the
// line of the tile pressed first.
TEST_F(MoverTest, IgnoresOtherTilesWhileAPressIsHeld) {
    board().Initialize(LettersWithLine(true, 2));
    const auto before = Rows();
    const engine::Vec2 start = ScreenOf(PieceAt(1, 2));
    harness.Press(start);
    mover().MoveLine(&PieceAt(3, 6));
    harness.Move(start + engine::Vec2{40, 0});
    EXPECT_EQ(LineLetters(true, 2), "FABCDE");
    EXPECT_EQ(Rows()[6], before[6]);
    RunUntilIdle();
    ExpectConsistent();
}

// A shift by direction starts only from idle, and no pointer input cancels it once asked for.
TEST_F(MoverTest, ShiftLineStartsOnlyFromIdleAndNoPressCancelsIt) {
    board().Initialize(LettersWithLine(true, 3));
    const engine::Vec2 at = ScreenOf(PieceAt(2, 3));
    harness.Press(at);
    EXPECT_FALSE(mover().ShiftLine(&PieceAt(2, 3), rules::Direction::Left));
    harness.Release();
    EXPECT_EQ(LineLetters(true, 3), "ABCDEF");

    ASSERT_TRUE(mover().ShiftLine(&PieceAt(2, 3), rules::Direction::Left));
    harness.engine().PointerPressed(at);
    harness.engine().PointerReleased(at);
    harness.Frames(1);
    EXPECT_EQ(mover().state(), Mover::MoveState::Gliding);
    EXPECT_EQ(LineLetters(true, 3), "BCDEFA");
    EXPECT_FALSE(mover().ShiftLine(&PieceAt(0, 0), rules::Direction::Down));
    RunUntilIdle();
    EXPECT_EQ(LineLetters(true, 3), "BCDEFA");
    ExpectConsistent();
}

// Once the shift is made, further dragging and presses on any tile do nothing until the tiles
// have arrived; then a new press starts a new move.
TEST_F(MoverTest, IgnoresPressesAndDragsWhileGliding) {
    board().Initialize(LettersWithLine(true, 2));
    Record(Mover::initMoveEvent, "init");
    Record(Mover::finishMoveEvent, "finish");
    const auto before = Rows();
    Drag(1, 2, {40, 0});
    harness.Move(ScreenOf(PieceAt(1, 2)) + engine::Vec2{300, 0});
    harness.Frames(2);
    Drag(3, 5, {0, 100});
    harness.Frames(2);
    Drag(2, 2, {-100, 0});
    RunUntilIdle();
    EXPECT_EQ(log, (std::vector<std::string>{"init", "finish"}));
    auto expected = before;
    expected[2] = "FABCDE";
    EXPECT_EQ(Rows(), expected);

    harness.Release();
    Drag(2, 2, {-100, 0});
    RunUntilIdle();
    expected[2] = "ABCDEF";
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(log, (std::vector<std::string>{"init", "finish", "init", "finish"}));
}

// Each event is raised once per shift, subscribers in their order: the start before any cell
// changes, the end with every tile on its cell while the mover still counts as moving.
TEST_F(MoverTest, RaisesEachEventOncePerShiftInSubscriptionOrder) {
    board().Initialize(LettersWithLine(false, 4));
    std::vector<std::string> seenAtInit;
    Subscribe(Mover::initMoveEvent, [&] { seenAtInit.push_back(LineLetters(false, 4)); });
    Record(Mover::initMoveEvent, "init 1");
    Record(Mover::initMoveEvent, "init 2");
    Record(Mover::finishMoveEvent, "finish 1");
    Subscribe(Mover::finishMoveEvent, [&] {
        EXPECT_EQ(mover().state(), Mover::MoveState::Gliding);
        ExpectConsistent();
    });
    Record(Mover::finishMoveEvent, "finish 2");

    Drag(4, 3, {0, -60});
    EXPECT_EQ(log, (std::vector<std::string>{"init 1", "init 2"}));
    EXPECT_EQ(seenAtInit, std::vector<std::string>{"ABCDEFGH"});
    RunUntilIdle();
    harness.Frames(20);
    EXPECT_EQ(log, (std::vector<std::string>{"init 1", "init 2", "finish 1", "finish 2"}));
    EXPECT_EQ(LineLetters(false, 4), "HABCDEFG");
}

// Only the press asks whether play is active; an armed move runs to its end regardless.
TEST_F(MoverTest, TickIgnoresTheGameStateOnceArmed) {
    board().Initialize(LettersWithLine(true, 6));
    Record(Mover::initMoveEvent, "init");
    Record(Mover::finishMoveEvent, "finish");
    const engine::Vec2 start = ScreenOf(PieceAt(0, 6));
    harness.Press(start);
    GameState::SetState(GameState::States::NextAwait);
    harness.Move(start + engine::Vec2{-90, 0});
    EXPECT_EQ(log, std::vector<std::string>{"init"});
    harness.Frames(3);
    GameState::SetState(GameState::States::Tutorial);
    RunUntilIdle();
    EXPECT_EQ(log, (std::vector<std::string>{"init", "finish"}));
    EXPECT_EQ(LineLetters(true, 6), "BCDEFA");
}

// Any sequence of shifts keeps the grid consistent and matches a plain model of cyclic shifts.
TEST_F(MoverTest, RandomShiftsKeepTheGridConsistent) {
    const auto letters = DistinctLetters();
    board().Initialize(letters);
    std::string model[kCols][kRows];
    for (int32_t y = 0; y < kRows; ++y) {
        for (int32_t x = 0; x < kCols; ++x) {
            model[x][y] = letters[static_cast<std::size_t>(y * kCols + x)];
        }
    }
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int32_t> col(0, kCols - 1);
    std::uniform_int_distribution<int32_t> row(0, kRows - 1);
    std::uniform_int_distribution<int32_t> offset(-80, 80);
    for (int move = 0; move < 60; ++move) {
        const int32_t x = col(rng);
        const int32_t y = row(rng);
        engine::Vec2 d;
        do {
            d = {static_cast<float>(offset(rng)), static_cast<float>(offset(rng))};
        } while (!(d.Length() > 24.0f));
        Drag(x, y, d);
        harness.Release();
        RunUntilIdle(move % 3 == 0 ? 1.0 / 30 : 1.0 / 60);

        if (std::abs(d.x) > std::abs(d.y)) {
            const int32_t s = d.x > 0 ? 1 : -1;
            std::string line[kCols];
            for (int32_t i = 0; i < kCols; ++i) {
                line[(i + s + kCols) % kCols] = model[i][y];
            }
            for (int32_t i = 0; i < kCols; ++i) {
                model[i][y] = line[i];
            }
        } else {
            const int32_t s = d.y > 0 ? -1 : 1;  // pointer up: toward row 0
            std::string line[kRows];
            for (int32_t i = 0; i < kRows; ++i) {
                line[(i + s + kRows) % kRows] = model[x][i];
            }
            for (int32_t i = 0; i < kRows; ++i) {
                model[x][i] = line[i];
            }
        }
        ASSERT_NO_FATAL_FAILURE(ExpectConsistent());
        for (int32_t cy = 0; cy < kRows; ++cy) {
            for (int32_t cx = 0; cx < kCols; ++cx) {
                ASSERT_EQ(PieceAt(cx, cy).letter, model[cx][cy]) << "move " << move;
            }
        }
    }
}

// A rebuild of the grid drops the move in progress, whenever it comes: the mover is idle, holds
// nothing of the old grid, raises nothing more for it, and the next press starts afresh.
enum class RebuildAt { Armed, Gliding, InInitEvent, InFinishEvent };

struct RebuildCase {
    const char* name;
    RebuildAt when;
    std::vector<std::string> eventsOfDroppedMove;
};
void PrintTo(const RebuildCase& c, std::ostream* os) {
    *os << c.name;
}

class MoverRebuildTest : public MoverTest, public ::testing::WithParamInterface<RebuildCase> {};

TEST_P(MoverRebuildTest, RebuildDropsTheMove) {
    const RebuildCase& c = GetParam();
    board().Initialize(LettersWithLine(true, 2));
    Record(Mover::initMoveEvent, "init");
    Record(Mover::finishMoveEvent, "finish");
    const auto rebuild = [this] { board().Initialize(DistinctLetters()); };
    bool rebuilt = false;
    const auto rebuildOnce = [&] {
        if (!rebuilt) {
            rebuilt = true;
            rebuild();
        }
    };
    if (c.when == RebuildAt::InInitEvent) {
        Subscribe(Mover::initMoveEvent, rebuildOnce);
    }
    if (c.when == RebuildAt::InFinishEvent) {
        Subscribe(Mover::finishMoveEvent, rebuildOnce);
    }

    const engine::Vec2 start = ScreenOf(PieceAt(1, 2));
    harness.Press(start);
    if (c.when == RebuildAt::Armed) {
        rebuild();
    }
    harness.Move(start + engine::Vec2{60, 0});
    if (c.when == RebuildAt::Gliding) {
        harness.Frames(4);
        rebuild();
    }
    if (c.when == RebuildAt::InFinishEvent) {
        harness.RunUntil([&] { return rebuilt; }, 100);
    }
    EXPECT_EQ(mover().state(), Mover::MoveState::Idle);
    harness.Frames(30);
    EXPECT_EQ(log, c.eventsOfDroppedMove);
    const std::vector<std::string> fresh{"ABCDEF", "GHIJKL", "MNOPQR", "STUVWX",
                                         "YZabcd", "efghij", "klmnop", "qrstuv"};
    EXPECT_EQ(Rows(), fresh);
    ExpectConsistent();

    harness.Release();
    log.clear();
    Drag(3, 0, {-30, 0});
    RunUntilIdle();
    EXPECT_EQ(log, (std::vector<std::string>{"init", "finish"}));
    EXPECT_EQ(LineLetters(true, 0), "BCDEFA");
    ExpectConsistent();
}

INSTANTIATE_TEST_SUITE_P(
    Moments, MoverRebuildTest,
    ::testing::Values(RebuildCase{"WhileArmed", RebuildAt::Armed, {}},
                      RebuildCase{"WhileGliding", RebuildAt::Gliding, {"init"}},
                      RebuildCase{"InTheStartEvent", RebuildAt::InInitEvent, {"init"}},
                      RebuildCase{
                          "InTheFinishEvent", RebuildAt::InFinishEvent, {"init", "finish"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wordloop::testing
