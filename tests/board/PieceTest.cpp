/*
 * Checks one board tile, at column 2 and row 3: where it rests, how it glides, and how it answers
 * solving and pressing. SetUp fills the board before each test, and piece() looks the tile up in
 * it. Two positions matter throughout: pos is the target and rect->offset() is where the tile is
 * now. UpdatePosition closes the gap by the current frame time and returns true if the tile was
 * more than one unit away when called.
 */
#include <ostream>

#include "tests/board/BoardFixture.h"

namespace wordloop::testing {
namespace {

class PieceTest : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        auto letters = DistinctLetters();
        // Cells are stored row by row, so row 3, column 2 is index 3 * kCols + 2.
        letters[3 * kCols + 2] = "K";
        board().Initialize(letters);
    }
    Piece& piece() const { return PieceAt(2, 3); }
    engine::Image& image() const { return piece().object().Require<engine::Image>(); }
};

TEST_F(PieceTest, InitializeLeavesTheTileAtRestOnItsCell) {
    Piece& p = piece();
    EXPECT_EQ(p.pos, (engine::Vec2{320, -480}));
    EXPECT_EQ(p.rect->offset(), p.pos);
    EXPECT_EQ(p.letter, "K");
    EXPECT_EQ(p.letterText->text, "K");
    EXPECT_EQ(p.object().name(), "Piece [2, 3]");
    EXPECT_EQ(image().sprite, defaultSprite);
    EXPECT_FALSE(p.isSolved);
    EXPECT_FALSE(p.UpdatePosition());
    p.SetCoord(2, 3);
    EXPECT_EQ(p.pos, (engine::Vec2{320, -480}));
    EXPECT_FALSE(p.UpdatePosition());
}

// Calls of UpdatePosition that still report the tile on its way, by frame time and distance.
struct GlideCase {
    const char* name;
    double dt;
    engine::Vec2 offset;  // start position minus target
    int glidingCalls;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GlideCase.
void PrintTo(const GlideCase& c, std::ostream* os) {
    *os << c.name;
}

// PieceTest already brings the GoogleTest base class, so only the parameter interface is added;
// TestWithParam would bring that base in twice.
class PieceGlideTest : public PieceTest, public ::testing::WithParamInterface<GlideCase> {};

TEST_P(PieceGlideTest, GlidesThenSnaps) {
    const GlideCase& c = GetParam();
    // Sets the frame time that the direct calls below use. It runs before the tile is displaced,
    // so the count starts from the full offset.
    harness.Frames(1, c.dt);
    Piece& p = piece();
    p.rect->SetOffset(p.pos + c.offset);
    int gliding = 0;
    // The limit of 100 ends the loop if the tile never arrives, and the count below then fails.
    while (p.UpdatePosition() && gliding < 100) {
        ++gliding;
        if (c.dt >= 1.0 / 24) {
            EXPECT_EQ(p.rect->offset(), p.pos) << "a full step lands on the target";
        }
    }
    EXPECT_EQ(gliding, c.glidingCalls);
    EXPECT_EQ(p.rect->offset(), p.pos);
}

// A call at 1/60 s covers 24/60 = 0.4 of the remaining way: 160 units shrink to about 1.6 after
// nine calls and 0.97 after ten, and the eleventh snaps and returns false, hence 10. From 1/24 s
// up, one call covers everything yet still returns true, hence 1.
INSTANTIATE_TEST_SUITE_P(FrameTimes, PieceGlideTest,
                         ::testing::Values(GlideCase{"OneCellAt60", 1.0 / 60, {-160, 0}, 10},
                                           GlideCase{"RowWrapAt60", 1.0 / 60, {800, 0}, 14},
                                           GlideCase{"ColumnWrapAt60", 1.0 / 60, {0, 1120}, 14},
                                           GlideCase{"RowWrapAt24", 1.0 / 24, {800, 0}, 1},
                                           GlideCase{"OneCellSlowFrame", 0.25, {0, -160}, 1},
                                           // 24 times this frame time overflows a float.
                                           GlideCase{"HugeFrame", 1e38, {800, 0}, 1},
                                           GlideCase{"ExactlyOneUnit", 1.0 / 60, {1.0f, 0}, 0},
                                           GlideCase{"JustAboveOneUnit", 1.0 / 60, {0, 1.001f}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PieceTest, NoFrameTimeMeansNoGlide) {
    harness.Frames(1, 0.0);
    Piece& p = piece();
    const engine::Vec2 start = p.pos + engine::Vec2{160, 0};
    p.rect->SetOffset(start);
    EXPECT_TRUE(p.UpdatePosition());
    EXPECT_EQ(p.rect->offset(), start);
}

TEST_F(PieceTest, SetCoordMovesTheTargetNotTheTile) {
    Piece& p = piece();
    p.SetCoord(4, 7);
    // Cells are 160 units apart and y grows downwards as negative: 4 * 160 and -7 * 160.
    EXPECT_EQ(p.pos, (engine::Vec2{640, -1120}));
    EXPECT_EQ(p.rect->offset(), (engine::Vec2{320, -480}));
    EXPECT_EQ(p.object().name(), "Piece [4, 7]");
}

TEST_F(PieceTest, SolvedThenIncorrectKeepsTheWord) {
    Piece& p = piece();
    p.SetSolved("KITE");
    EXPECT_EQ(image().sprite, correctSprite);
    EXPECT_TRUE(p.isSolved);
    EXPECT_EQ(p.solvedWord, "KITE");
    p.SetIncorrect();
    EXPECT_EQ(image().sprite, defaultSprite);
    EXPECT_FALSE(p.isSolved);
    EXPECT_EQ(p.solvedWord, "KITE");
}

TEST_F(PieceTest, PressArmsTheMoverOnlyWhileActive) {
    const GameState::States inactive[] = {GameState::States::Tutorial, GameState::States::Pause,
                                          GameState::States::NextAwait,
                                          GameState::States::RetryAwait};
    const engine::Vec2 at = ScreenOf(piece());
    for (const auto state : inactive) {
        GameState::SetState(state);
        harness.Press(at);
        harness.Release();
        EXPECT_EQ(mover().state(), Mover::MoveState::Idle) << state;
    }
    GameState::SetState(GameState::States::Active);
    harness.Press(at);
    EXPECT_EQ(mover().state(), Mover::MoveState::Armed);
    // Let go without a drag: the press is over and so is the move it armed.
    harness.Release();
    EXPECT_EQ(mover().state(), Mover::MoveState::Idle);
}

}  // namespace
}  // namespace wordloop::testing
