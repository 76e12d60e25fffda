// Repainting only what changed must give the very pixels of a whole redraw.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "app/AutomationScene.h"
#include "app/Theme.h"
#include "board/Cell.h"
#include "board/GameBoard.h"
#include "board/Piece.h"
#include "platform/raster/SpriteRaster.h"
#include "platform/sdl/Offscreen.h"

namespace wordloop::desktop_test {
namespace {

using engine::DrawCommand;
using engine::DrawList;

// Shows the same frames on two offscreen canvases, one repainting only the difference from its
// previous frame and one drawing everything, and compares them byte by byte after each frame.
// Hand-built draw lists try one kind of change at a time; the running game then supplies real
// frames from a closing panel and a dragged row. Equal pixels alone would also come from
// repainting everything, so other tests bound the size and place of the repainted rectangles.
// Frames must be shown in order, because a partial repaint builds on the picture left by the one
// before.
constexpr int kWidth = 270;  // a quarter of the canvas: the letterbox has bars on neither side
constexpr int kHeight = 500;

using engine::sdl::OffscreenCanvas;

// Where two pictures first differ, or "" when they are the same.
std::string FirstDifference(const engine::sdl::RenderedFrame& a,
                            const engine::sdl::RenderedFrame& b) {
    // Both pictures must have the same size, since b is read at a's indices without a check;
    // CanvasPair opens its two canvases alike.
    for (std::size_t i = 0; i < a.rgba.size(); ++i) {
        if (a.rgba[i] != b.rgba[i]) {
            // Four bytes make a pixel. With a width of 270, byte 1085 is in pixel 271, which is
            // (1, 1), channel 1.
            const std::size_t px = i / 4;
            return "pixel (" + std::to_string(px % a.width) + ", " + std::to_string(px / a.width) +
                   ") channel " + std::to_string(i % 4) + ": " + std::to_string(a.rgba[i]) +
                   " instead of " + std::to_string(b.rgba[i]);
        }
    }
    return "";
}

// Two pictures of one size: one repainting changes only, one drawn whole every frame.
struct CanvasPair {
    std::unique_ptr<OffscreenCanvas> partial;
    std::unique_ptr<OffscreenCanvas> whole;
    int shown = 0;

    // Must succeed before Show, which uses both canvases without a check.
    bool Open(std::string& error) {
        partial = OffscreenCanvas::Open(kWidth, kHeight, error);
        whole = OffscreenCanvas::Open(kWidth, kHeight, error);
        return partial && whole;
    }
    // Shows the next frame on both; "" when they came out the same.
    std::string Show(const DrawList& frame) {
        // The first frame has no earlier one to differ from, so it is drawn whole on both
        // canvases; from the second on, only the changes go to the partial one.
        if (shown++ == 0) {
            partial->Draw(frame);
        } else {
            partial->DrawChanges(frame);
        }
        whole->Draw(frame);
        // The partial picture goes first, so a message reads as the value found instead of the
        // value expected.
        return FirstDifference(partial->Picture(), whole->Picture());
    }
};

class PartialRedraw : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        if (!canvases_.Open(error)) {
            // Skipping in SetUp keeps the test body from running, so the bodies can use the
            // canvases without checking them.
            GTEST_SKIP() << error;
        }
    }
    CanvasPair canvases_;
};

DrawCommand Background() {
    DrawCommand c;
    c.sprite = theme::Background();
    c.center = {engine::kCanvasWidth / 2, engine::kCanvasHeight / 2};
    c.size = {engine::kCanvasWidth, engine::kCanvasHeight};
    c.color = {1, 1, 1, 1};
    return c;
}

// Positions and sizes are in canvas units, four to a pixel here: the 160-unit tile is 40 pixels
// wide.
DrawCommand Tile(float x, float y) {
    DrawCommand c;
    c.sprite = theme::TileDefault();
    c.center = {x, y};
    c.size = {160, 160};
    c.color = {1, 1, 1, 1};
    return c;
}

DrawCommand Label(const std::string& text, float x, float y) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.text = text;
    c.center = {x, y};
    c.size = {400, 100};
    c.fontSize = 80;
    c.color = {0.1f, 0.1f, 0.2f, 1};
    return c;
}

DrawCommand Card() {
    DrawCommand c;
    c.sprite = theme::PanelCard();
    c.center = {540, 900};
    c.size = {900, 900};
    // At 0.8 alpha the card lets through what lies under it. A patch on it must be rebuilt from
    // the bottom up; painting the card over its own old pixels would give a denser colour.
    c.color = {1, 1, 1, 0.8f};
    return c;
}

// A tile with its letter on it, both turned by `angle`: what the menu's title swings.
std::vector<DrawCommand> Lettered(float x, float y, float angle) {
    DrawCommand tile = Tile(x, y);
    tile.angle = angle;
    DrawCommand letter = Label("W", x, y);
    // The letter's box shrinks from the label's 400 by 100 to the tile's own, so both share
    // centre, size and angle.
    letter.size = {160, 160};
    letter.angle = angle;
    return {tile, letter};
}

// The clear colour is the same for each list, so two frames differ only in their commands unless a
// test sets another colour.
DrawList Frame(std::vector<DrawCommand> commands) {
    DrawList list;
    list.clearColor = {0.2f, 0.3f, 0.4f, 1};
    list.commands = std::move(commands);
    return list;
}

TEST_F(PartialRedraw, MatchesAWholeRedraw) {
    DrawCommand turned = Tile(540, 900);
    turned.angle = 30;
    DrawCommand faded = Tile(300, 900);
    // The command stays in the list but paints nothing, so the tile's old pixels must still be
    // repainted.
    faded.color.a = 0;
    DrawCommand outlined = Label("WORD", 540, 400);
    outlined.outlineColor = {0.0f, 0.3f, 0.1f, 1};
    outlined.outlineWidth = 24;  // 6 pixels at this size: past the letters by more than a rounding
    DrawCommand outlinedTurned = outlined;
    outlinedTurned.angle = 20;
    DrawList otherClear = Frame({Tile(300, 900)});
    otherClear.clearColor = {0.9f, 0.1f, 0.1f, 1};
    const auto swing = [](float angle, const std::vector<DrawCommand>& more) {
        std::vector<DrawCommand> commands{Background()};
        const std::vector<DrawCommand> lettered = Lettered(540, 900, angle);
        commands.insert(commands.end(), lettered.begin(), lettered.end());
        commands.insert(commands.end(), more.begin(), more.end());
        return Frame(commands);
    };
    struct Case {
        std::string what;
        std::vector<DrawList> frames;
    };
    // Each frame is a step from the one before it in its case. The glide stops at fractions of a
    // pixel: from 300 to 317.5 is 4.375 pixels, so the smoothed edges change as well as the place.
    // When a command goes from the middle of a list, the label after it moves from index 2 to 1
    // without changing on screen.
    const std::vector<Case> cases = {
        {"a tile glides over a card",
         {Frame({Background(), Card(), Tile(300, 900)}),
          Frame({Background(), Card(), Tile(317.5f, 900)}),
          Frame({Background(), Card(), Tile(390.25f, 900)}),
          Frame({Background(), Card(), Tile(460, 900)})}},
        {"a tile turns", {Frame({Card(), Tile(540, 900)}), Frame({Card(), turned})}},
        {"a command comes and goes",
         {Frame({Background(), Tile(300, 900)}),
          Frame({Background(), Tile(300, 900), Label("WORD", 540, 400)}),
          Frame({Background(), Label("WORD", 540, 400)}), Frame({Background()})}},
        {"text changes",
         {Frame({Card(), Label("LOOP", 540, 400)}), Frame({Card(), Label("WORDLOOP", 540, 400)})}},
        // The outline reaches past the letters: its pixels must be repainted too.
        {"an outline comes, turns and goes",
         {Frame({Card(), Label("WORD", 540, 400)}), Frame({Card(), outlined}),
          Frame({Card(), outlinedTurned}), Frame({Card(), Label("WORD", 540, 400)})}},
        // A tile and its letter turned together are drawn as one picture, turned by us.
        {"a lettered tile swings",
         {swing(5.0f, {}), swing(5.9f, {}), swing(-12.35f, {}), swing(-12.35f, {Tile(300, 400)})}},
        {"a tile fades out", {Frame({Card(), Tile(300, 900)}), Frame({Card(), faded})}},
        {"the clear colour changes", {Frame({Tile(300, 900)}), otherClear}},
        {"nothing is left", {Frame({Tile(300, 900)}), Frame({})}},
    };
    for (const Case& c : cases) {
        // A new pair starts its frame count at zero, so each case begins with a whole drawing and
        // inherits no wrong pixels from the case before.
        CanvasPair pair;
        std::string error;
        ASSERT_TRUE(pair.Open(error)) << error;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            EXPECT_EQ(pair.Show(c.frames[i]), "") << c.what << ", frame " << i;
        }
    }
}

// A big opaque backdrop is filled a row at a time: its rows keep the rasteriser's colours.
TEST_F(PartialRedraw, BackdropRowsHaveTheGradientsColours) {
    OffscreenCanvas& canvas = *canvases_.whole;
    canvas.Draw(Frame({Background()}));
    const engine::sdl::RenderedFrame picture = canvas.Picture();
    // One pixel wide and as tall as the picture: the gradient runs over all 500 rows, so row y of
    // the column is the colour expected across row y.
    const engine::raster::SpriteImage column =
        engine::raster::FillGradient(*theme::Background(), 1, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        // The first, middle and last columns stand for the row; a fill that stops short shows at
        // the far end.
        for (const int x : {0, kWidth / 2, kWidth - 1}) {
            for (int ch = 0; ch < 3; ++ch) {
                // Byte offsets: pixel (269, 1), channel 1, is (270 + 269) * 4 + 1 = 2157 in the
                // picture and 1 * 4 + 1 = 5 in the column.
                const auto at = static_cast<std::size_t>((y * kWidth + x) * 4 + ch);
                ASSERT_EQ(picture.rgba.at(at), column.rgba.at(static_cast<std::size_t>(y * 4 + ch)))
                    << "pixel (" << x << ", " << y << ") channel " << ch;
            }
        }
    }
}

TEST_F(PartialRedraw, RepaintsOnlyAroundWhatMoved) {
    OffscreenCanvas& canvas = *canvases_.partial;
    canvas.Draw(Frame({Background(), Tile(300, 900)}));
    // The list is built anew with equal contents, so commands have to be compared by value for the
    // result to be empty.
    const engine::sdl::PixelRect same = canvas.DrawChanges(Frame({Background(), Tile(300, 900)}));
    EXPECT_TRUE(same.w <= 0 || same.h <= 0);
    const engine::sdl::PixelRect moved = canvas.DrawChanges(Frame({Background(), Tile(340, 900)}));
    // Old and new places of a 40-pixel tile a quarter the canvas's scale: a small patch.
    EXPECT_GT(moved.w, 40);
    // The tile spans 55 to 95 before and 65 to 105 after, 50 pixels together; the rest of the
    // bound leaves room for shadow and smoothing.
    EXPECT_LT(moved.w, 100);
    EXPECT_LT(moved.h, 100);
}

// The game's own frames: the tutorial closing, then a row gliding.
class PartialRedrawOfTheGame : public SceneFixture {};

TEST_F(PartialRedrawOfTheGame, MatchesAWholeRedraw) {
    CanvasPair canvases;
    std::string error;
    if (!canvases.Open(error)) {
        GTEST_SKIP() << error;
    }
    // Reads the engine's latest list at each call, so it has to follow the harness step whose
    // frame it compares.
    const auto show = [&] { return canvases.Show(harness.engine().lastDrawList()); };
    EnterGame();
    ASSERT_EQ(show(), "");
    engine::SceneObject* gotIt = automation::FindTopmostShown(harness.engine(), "GotItButton");
    ASSERT_NE(gotIt, nullptr);
    harness.Click(harness.ScreenPointOf(*gotIt));
    // One step at a time, so that no frame of the closing goes by without being compared.
    for (int i = 0; i < 30; ++i) {
        harness.Frames(1);
        ASSERT_EQ(show(), "") << "closing the tutorial, frame " << i;
    }
    GameBoard* board = automation::CurrentBoard(harness.engine());
    ASSERT_NE(board, nullptr);
    Piece* piece = board->GetCell(0, 0).GetPiece();
    ASSERT_NE(piece, nullptr);
    const engine::Vec2 start = harness.ScreenPointOf(piece->object());
    harness.Press(start);
    for (int k = 1; k <= 4; ++k) {
        // Each move is measured from the start, not from the last step: 20, 40, 60, then 80 to the
        // right.
        harness.Move({start.x + 20.0f * k, start.y});
        harness.Frames(1);
        ASSERT_EQ(show(), "") << "dragging, step " << k;
    }
    harness.Release();
    for (int i = 0; i < 30; ++i) {
        harness.Frames(1);
        ASSERT_EQ(show(), "") << "gliding, frame " << i;
    }
}

TEST_F(PartialRedrawOfTheGame, AGlideRepaintsOnlyItsOwnRow) {
    std::string error;
    auto canvas = OffscreenCanvas::Open(kWidth, kHeight, error);
    if (!canvas) {
        GTEST_SKIP() << error;
    }
    DealAWordNoMoveSpells();  // a found word would repaint its tiles in other rows
    EnterGame();
    Tap("GotItButton");
    harness.Frames(60);
    // The baseline is taken once the tutorial has gone and the board has had 60 frames to settle;
    // otherwise their changes would count against the glide.
    canvas->Draw(harness.engine().lastDrawList());
    GameBoard* board = automation::CurrentBoard(harness.engine());
    ASSERT_NE(board, nullptr);
    // Row 3 has neighbours above and below, so a repaint straying either way is noticed.
    Piece* piece = board->GetCell(2, 3).GetPiece();
    ASSERT_NE(piece, nullptr);
    const engine::CanvasFit fit = engine::CanvasFit::For(kWidth, kHeight);
    const float tilePx = piece->object().transform().WorldGeometry().size.y * fit.scale;
    const engine::Vec2 start = harness.ScreenPointOf(piece->object());
    const engine::Vec2 centre =
        fit.CanvasToScreen(piece->object().transform().WorldGeometry().center);
    // CanvasFit counts y from the bottom and PixelRect from the top. With the centre at 300 and a
    // 40-pixel tile, the row's top is 500 - 320 = 180.
    const int rowTop = kHeight - static_cast<int>(centre.y + tilePx / 2);
    // The board's top and bottom rows, in pixels from the top.
    const auto rowEdge = [&](int y, float side) {
        const engine::Vec2 c = fit.CanvasToScreen(
            board->GetCell(0, y).GetPiece()->object().transform().WorldGeometry().center);
        return kHeight - static_cast<int>(c.y + side * tilePx / 2);
    };
    const int edgeA = rowEdge(0, 1.0f);
    const int edgeB = rowEdge(7, -1.0f);
    // Taking the extremes of all four edges gives the board's span whichever of rows 0 and 7 is on
    // top.
    const int boardTop = std::min({edgeA, edgeB, rowEdge(0, -1.0f), rowEdge(7, 1.0f)});
    const int boardBottom = std::max({edgeA, edgeB, rowEdge(0, -1.0f), rowEdge(7, 1.0f)});
    harness.Press(start);
    harness.Move({start.x + tilePx * 1.5f, start.y});
    harness.Release();
    int repainted = 0;
    for (int i = 0; i < 40; ++i) {
        harness.Frames(1);
        const engine::sdl::PixelRect box = canvas->DrawChanges(harness.engine().lastDrawList());
        // An empty box means the frame changed nothing; it is not counted as a repaint.
        if (box.w <= 0 || box.h <= 0) {
            continue;
        }
        ++repainted;
        // The row's band, with the tile's shadow and smoothing margin; anything else that
        // changed (a counter) is repainted on its own, away from the other rows.
        for (const engine::sdl::PixelRect& r : canvas->Repainted()) {
            // With the row at 180 to 220, a rectangle must lie within 170 to 240: a quarter tile
            // above and half a tile below. Otherwise it has to be clear of the board entirely.
            const bool inRow = r.y >= rowTop - static_cast<int>(tilePx / 4) &&
                               r.y + r.h <= rowTop + static_cast<int>(tilePx * 1.5f);
            const bool offBoard = r.y + r.h <= boardTop || r.y >= boardBottom;
            EXPECT_TRUE(inRow || offBoard)
                << "frame " << i << ": " << r.x << ", " << r.y << " " << r.w << "x" << r.h;
        }
    }
    // Without this the test would pass when the drag moved nothing, since the loop would have no
    // rectangles to check.
    EXPECT_GT(repainted, 3);
}

}  // namespace
}  // namespace wordloop::desktop_test
