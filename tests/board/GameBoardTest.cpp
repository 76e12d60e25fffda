/*
 * Checks how GameBoard builds its grid of 6 columns and 8 rows from a flat list of letters,
 * replaces it, places its tiles on the screen and answers cell, row and column queries. Each test
 * calls Initialize first, on the scene the fixture has already started. Initialize changes the
 * grid at once, while the board object's children are counted only after a further frame. Letter
 * lists are indexed by y * kCols + x, but GetCell and GetBoard take x first.
 */
#include <stdexcept>

#include "tests/board/BoardFixture.h"

namespace wordloop::testing {
namespace {

using GameBoardTest = BoardFixture;

TEST_F(GameBoardTest, LaysLettersOutRowByRowFromTheTop) {
    const auto letters = DistinctLetters();
    board().Initialize(letters);
    ExpectConsistent();
    for (int32_t y = 0; y < kRows; ++y) {
        for (int32_t x = 0; x < kCols; ++x) {
            const Piece& p = PieceAt(x, y);
            const auto& expected = letters[static_cast<std::size_t>(y * kCols + x)];
            EXPECT_EQ(p.letter, expected);
            EXPECT_EQ(p.letterText->text, expected);
        }
    }
    // These fixed letters do not depend on the index formula used in the loop. Letters 5 and 6 lie
    // on either side of the first row break, and 47 is the last.
    EXPECT_EQ(PieceAt(5, 0).letter, "F");  // letter 5
    EXPECT_EQ(PieceAt(0, 1).letter, "G");  // letter 6
    EXPECT_EQ(PieceAt(5, 7).letter, "v");  // letter 47
}

TEST_F(GameBoardTest, IgnoresLettersPastTheGrid) {
    auto letters = DistinctLetters();
    board().Initialize(letters);
    const auto expected = Rows();
    // 50 letters for 48 cells: the last two find no cell and cause no error.
    letters.push_back("Y");
    letters.push_back("Z");
    board().Initialize(letters);
    EXPECT_EQ(Rows(), expected);
}

// A short list is refused before anything is torn down: the grid in play survives intact.
TEST_F(GameBoardTest, TooFewLettersThrowAndKeepTheGrid) {
    board().Initialize(DistinctLetters());
    const auto before = Rows();
    // A copy of the tile pointers, so the comparison below shows that the same tiles remain, not
    // just equal letters.
    const auto tiles = board().pieces();
    auto letters = DistinctLetters();
    letters.pop_back();
    EXPECT_THROW(board().Initialize(letters), std::out_of_range);
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(board().pieces(), tiles);
    for (const auto* tile : tiles) {
        EXPECT_FALSE(tile->destroyed());
    }
    harness.Frames(1);
    // Tiles added before the throw would show up as extra children.
    EXPECT_EQ(board().boardTransform->object().children().size(), tiles.size());
}

TEST_F(GameBoardTest, EveryRebuildDestroysExactlyThePreviousTiles) {
    board().Initialize(DistinctLetters());
    harness.Frames(1);
    const engine::SceneObject& boardObject = board().boardTransform->object();
    for (int round = 0; round < 2; ++round) {
        // This must be a copy, because Initialize replaces the list. fresh can be a reference, as
        // no rebuild happens while it is in use.
        const auto old = board().pieces();
        ASSERT_EQ(old.size(), 48u);
        board().Initialize(LettersWithLine(true, round));
        const auto& fresh = board().pieces();
        ASSERT_EQ(fresh.size(), 48u);
        // The old tiles are checked before the next frame runs, since by its end they have left
        // the board object's children.
        for (const auto* tile : old) {
            EXPECT_TRUE(tile->destroyed());
        }
        for (const auto* tile : fresh) {
            EXPECT_FALSE(tile->destroyed());
        }
        harness.Frames(1);
        EXPECT_EQ(boardObject.children().size(), 48u);
        // A leftover tile of the old grid would be found under the same name.
        EXPECT_EQ(harness.engine().FindAll("Piece [3, 4]").size(), 1u);
        ExpectConsistent();
    }
}

// Tile (0, 0) is the board's top-left cell; each column is one tile to the right, each row one
// tile down, both on the screen and for presses.
TEST_F(GameBoardTest, TilesSitOnTheirCellsOnScreen) {
    board().Initialize(DistinctLetters());
    harness.Frames(1);
    for (int32_t y = 0; y < kRows; ++y) {
        for (int32_t x = 0; x < kCols; ++x) {
            // Screen y points up, so rows subtract. Tile (5, 7) is centred at x = 60 + 80 + 800 =
            // 940 and y = 1600 - 80 - 1120 = 400.
            const engine::Vec2 centre{kBoardTopLeft.x + kTile / 2 + x * kTile,
                                      kBoardTopLeft.y - kTile / 2 - y * kTile};
            const Piece& p = PieceAt(x, y);
            EXPECT_EQ(ScreenOf(p), centre) << x << ", " << y;
            EXPECT_EQ(harness.engine().HitTest(centre), &p.object()) << x << ", " << y;
        }
    }
}

TEST_F(GameBoardTest, GetCellOutsideTheGridThrows) {
    board().Initialize(DistinctLetters());
    // Both first indices past the end, both negative sides, and a cell outside in both directions.
    const struct { int32_t x, y; } outside[] = {{6, 0}, {0, 8}, {-1, 0}, {0, -1}, {6, 8}};
    for (const auto& c : outside) {
        EXPECT_THROW(board().GetCell(c.x, c.y), std::out_of_range) << c.x << ", " << c.y;
    }
}

TEST_F(GameBoardTest, RowAndColumnQueries) {
    board().Initialize(DistinctLetters());
    const auto row = board().GetRowCells(7);
    ASSERT_EQ(row.size(), 6u);
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(row[static_cast<std::size_t>(i)]->x, i);
        EXPECT_EQ(row[static_cast<std::size_t>(i)]->y, 7);
    }
    const auto column = board().GetColumnCells(5);
    ASSERT_EQ(column.size(), 8u);
    for (int32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(column[static_cast<std::size_t>(i)]->x, 5);
        EXPECT_EQ(column[static_cast<std::size_t>(i)]->y, i);
    }
    // Unlike GetCell, the line queries answer an index outside the grid with an empty list instead
    // of throwing.
    for (const int32_t outside : {8, -1, 100}) {
        EXPECT_TRUE(board().GetRowCells(outside).empty()) << outside;
    }
    for (const int32_t outside : {6, -1, 100}) {
        EXPECT_TRUE(board().GetColumnCells(outside).empty()) << outside;
    }
    // The lists hold the grid's own cells.
    Piece* other = board().GetCell(0, 0).GetPiece();
    // Cells (2, 7) and (0, 0) now share a tile, so ExpectConsistent would fail from here on.
    row[2]->SetPiece(other);
    EXPECT_EQ(board().GetCell(2, 7).GetPiece(), other);
    EXPECT_EQ(board().GetBoard()[2][7].get(), row[2].get());
}

}  // namespace
}  // namespace wordloop::testing
