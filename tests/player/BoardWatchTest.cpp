// The soak and the pointer fuzzer trust BoardWatch to notice a broken board; these cases
// break the board behind the game's back and expect it to be reported.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "board/Cell.h"
#include "board/GameBoard.h"
#include "board/Mover.h"
#include "board/Piece.h"
#include "content/testing/ContentTesting.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Transform.h"
#include "tests/player/AutoPlayer.h"
#include "tests/player/BoardWatch.h"
#include "tests/player/InProcessGame.h"

namespace wordloop::player {
namespace {

// Dereferences whatever the cell holds, so the board must be set up with a tile on (x, y). The
// reference lets a case edit the live tile in place.
Piece& TileOn(int32_t x, int32_t y) {
    return *GameBoard::Instance->GetCell(x, y).GetPiece();
}

// One way to damage a board. The function runs inside the test body, once SetUp has built the
// game, so the cases look up GameBoard::Instance at that moment and not when the table is built.
struct Breakage {
    const char* name;
    std::function<void()> breakBoard;
    const char* reported;  // part of the expected report
};

// Both generators are seeded before the game is built, so every case starts from the same deal.
class BoardWatchTest : public ::testing::TestWithParam<Breakage> {
  protected:
    void SetUp() override {
        ContentTesting::Reset();
        ContentTesting::WordRandom().SeedForTests(5);
        ContentTesting::LetterRandom().SeedForTests(6);
        engine::Log::SetEchoToStderr(false);
        game_ = std::make_unique<InProcessGame>(std::make_unique<engine::MemoryPrefsStore>());
        AutoPlayer player(*game_);
        player.EnterGame(/*freshInstall=*/true);
        // Added only after EnterGame, because the watch takes the level it finds as its first
        // set-up.
        watch_ = &game_->engine().scene().CreateObject("_BoardWatch").Add<BoardWatch>();
    }
    void TearDown() override { engine::Log::SetEchoToStderr(true); }

    std::unique_ptr<InProcessGame> game_;
    BoardWatch* watch_ = nullptr;
};

// The level already on the board counts as the first set-up and the restart as the second, while
// the two drags are the two finished moves.
TEST_F(BoardWatchTest, PlayingByTheRulesReportsNothing) {
    game_->Run("drag 0 0 right");
    game_->Run("drag 3 2 down");
    game_->Run("tap PauseButton");
    game_->Run("wait 0.3");
    game_->Run("tap RestartButton");
    game_->Run("frames 5");
    EXPECT_FALSE(watch_->fault()) << *watch_->fault();
    EXPECT_EQ(watch_->moves(), 2);
    EXPECT_EQ(watch_->setUps(), 2);
}

TEST_P(BoardWatchTest, ReportsTheBrokenInvariant) {
    // The watch keeps only its first fault, so a clean frame beforehand shows that the later
    // report comes from the breakage.
    game_->Run("frames 1");
    ASSERT_FALSE(watch_->fault()) << *watch_->fault();
    GetParam().breakBoard();
    game_->Run("frames 1");
    ASSERT_TRUE(watch_->fault());
    EXPECT_NE(watch_->fault()->find(GetParam().reported), std::string::npos) << *watch_->fault();
}

// Exchanges the tiles through SetPiece alone and leaves x and y untouched, so each tile should
// still claim its old cell.
void SwapTiles(Cell& a, Cell& b) {
    Piece* p = a.GetPiece();
    a.SetPiece(b.GetPiece());
    b.SetPiece(p);
}

// The name becomes part of the test's name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Breakages, BoardWatchTest,
    ::testing::Values(Breakage{"TilesSwappedWithoutTheirCoordinates",
                               [] {
                                   SwapTiles(GameBoard::Instance->GetCell(0, 0),
                                             GameBoard::Instance->GetCell(1, 0));
                               },
                               "thinks it is at"},
                      Breakage{"OneTileOnTwoCells",
                               [] {
                                   Piece& p = TileOn(4, 5);
                                   GameBoard::Instance->GetCell(4, 6).SetPiece(&p);
                               },
                               "another cell"},
                      Breakage{"ALetterChanged",
                               [] {
                                   Piece& p = TileOn(2, 3);
                                   // Always a real change: a Q becomes Z and any other letter
                                   // becomes Q.
                                   p.letter = p.letter == "Q" ? "Z" : "Q";
                               },
                               "dealt letters"},
                      Breakage{"ATileRestingOffItsCell",
                               [] {
                                   Piece& p = TileOn(5, 7);
                                   // Moves only the drawn position, while pos, x and y keep
                                   // agreeing with the cell.
                                   p.rect->SetOffset(p.pos + engine::Vec2{4, 0});
                               },
                               "off its cell"},
                      Breakage{"AMoveChangingTwoLines",
                               [] {
                                   // Raising both events by hand makes the edit look like one
                                   // shift. Swapping letters instead of tiles keeps the
                                   // coordinates and the dealt letters valid, so only the one-line
                                   // rule breaks: (0, 1) and (3, 6) share neither row nor column.
                                   Mover::initMoveEvent.Raise();
                                   Piece& a = TileOn(0, 1);
                                   Piece& b = TileOn(3, 6);
                                   // Swapping equal letters would change nothing. With E on both
                                   // and T on (4, 6), b first takes the T, and after the second
                                   // swap (0, 1) holds T and (4, 6) holds E, still two separate
                                   // lines.
                                   if (a.letter == b.letter) {
                                       b.letter.swap(TileOn(4, 6).letter);
                                   }
                                   a.letter.swap(b.letter);
                                   Mover::finishMoveEvent.Raise();
                               },
                               "more than one line"}),
    [](const ::testing::TestParamInfo<Breakage>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wordloop::player
