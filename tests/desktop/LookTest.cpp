// The game's look as the desktop draws it, checked on pixels drawn without a window.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "BoardPicture.h"
#include "SceneFixture.h"
#include "app/AutomationRunner.h"
#include "app/Theme.h"
#include "board/Cell.h"
#include "board/GameBoard.h"
#include "board/Piece.h"
#include "platform/engine/Ui.h"
#include "platform/raster/SpriteRaster.h"
#include "platform/sdl/Offscreen.h"

namespace wordloop::desktop_test {
namespace {

using engine::Rgba8;

// Mean lightness of the middle of a tile's face (where no ring or edge is).
double FaceLuma(const engine::raster::SpriteImage& img) {
    double sum = 0.0;
    int n = 0;
    for (float u = 0.4f; u <= 0.6f; u += 0.05f) {
        for (float v = 0.4f; v <= 0.6f; v += 0.05f) {
            sum += Luma(img.At(static_cast<int>(img.boxLeft + u * img.boxWidth),
                               static_cast<int>(img.boxTop + v * img.boxHeight)));
            ++n;
        }
    }
    return sum / n;
}

TEST(TileLook, SolvedTilesReadDifferentlyWithoutColour) {
    const auto plain = engine::raster::RasterizeSprite(*theme::TileDefault(), 160, 160, 1.0f);
    const auto solved = engine::raster::RasterizeSprite(*theme::TileCorrect(), 160, 160, 1.0f);
    // In grey alone the faces differ clearly...
    EXPECT_GT(std::abs(FaceLuma(plain) - FaceLuma(solved)), 0.15);
    // ...and the solved tile carries a light ring inside its edge, a shape cue.
    const engine::Sprite& s = *theme::TileCorrect();
    ASSERT_GT(s.innerBorderWidth, 0.0f);
    const float ringX = s.inset + s.innerInset + s.innerBorderWidth / 2;
    const Rgba8 ring =
        solved.At(static_cast<int>(solved.boxLeft + ringX), static_cast<int>(solved.boxTop + 80));
    EXPECT_GT(Luma(ring), FaceLuma(solved) + 0.15);
    // And it is clearly green.
    const Rgba8 face =
        solved.At(static_cast<int>(solved.boxLeft + 80), static_cast<int>(solved.boxTop + 80));
    EXPECT_GT(face.g, face.r + 30);
    EXPECT_GT(face.g, face.b + 30);
}

TEST(TileLook, LettersStandOutOnBothFaces) {
    for (const auto& sprite : {theme::TileDefault(), theme::TileCorrect()}) {
        const auto img = engine::raster::RasterizeSprite(*sprite, 160, 160, 1.0f);
        EXPECT_GT(std::abs(FaceLuma(img) - Luma(theme::TileLetter())), 0.4) << sprite->name;
    }
}

class DesktopLookTest : public SceneFixture {
  protected:
    engine::sdl::RenderedFrame Draw(int w, int h) {
        std::string error;
        auto picture = engine::sdl::RenderOffscreen(harness.engine().lastDrawList(), w, h, error);
        if (!picture) {
            ADD_FAILURE() << error;
            return {};
        }
        return *picture;
    }
};

TEST_F(DesktopLookTest, EveryButtonIsAComfortableTouchTarget) {
    const auto check = [&] {
        for (const auto& root : harness.engine().scene().roots()) {
            std::vector<const engine::SceneObject*> todo{root.get()};
            while (!todo.empty()) {
                const engine::SceneObject* o = todo.back();
                todo.pop_back();
                if (o->Find<engine::Button>() != nullptr) {
                    const auto size = o->transform().WorldGeometry().size;
                    EXPECT_GE(size.x, 120.0f) << o->name();
                    EXPECT_GE(size.y, 120.0f) << o->name();
                }
                for (const auto& c : o->children()) {
                    todo.push_back(c.get());
                }
            }
        }
    };
    check();
    EnterGame();
    check();
}

TEST_F(DesktopLookTest, TheBoardShowsEveryTileWithItsLetter) {
    EnterGame();
    Tap("GotItButton");
    harness.Frames(10);
    const int w = 540;
    const int h = 960;
    const auto picture = Draw(w, h);
    ASSERT_EQ(picture.width, w);
    const GameBoard* board = GameBoard::Instance;
    ASSERT_NE(board, nullptr);
    const engine::CanvasFit fit = engine::CanvasFit::For(w, h);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 6; ++x) {
            const Piece* piece = board->GetCell(x, y).GetPiece();
            const auto g = piece->object().transform().WorldGeometry();
            const engine::Vec2 centre = fit.CanvasToScreen(g.center);
            const float half = g.size.x * fit.scale / 2;
            const int cx = static_cast<int>(centre.x);
            const int cy = h - static_cast<int>(centre.y);
            // The face near the corner is light; the middle holds the dark letter.
            const Rgba8 face =
                picture.At(cx - static_cast<int>(half * 0.6f), cy - static_cast<int>(half * 0.6f));
            EXPECT_GT(Luma(face), 0.85) << "no tile face at " << x << ", " << y;
            int dark = 0;
            for (int dy = -static_cast<int>(half / 2); dy <= half / 2; ++dy) {
                for (int dx = -static_cast<int>(half / 2); dx <= half / 2; ++dx) {
                    dark += Luma(picture.At(cx + dx, cy + dy)) < 0.4 ? 1 : 0;
                }
            }
            EXPECT_GT(dark, 20) << "no letter on the tile at " << x << ", " << y;
        }
    }
}

// A board dealt so that the window smoke test's drag (row 3 to the right) spells CAT down
// column 4: the found tiles show their own look, and the window's cell check must take it.
class FoundWordLookTest : public DesktopLookTest {
  protected:
    FoundWordLookTest() {
        // CAT reads down column 4 once row 3's C moves right.
        ForceDeal({"CAT", "DOG"},
                  rules::testing::ZRowsWith(
                      {{0, "ZZZZZG"}, {3, "ZZZCZZ"}, {4, "ZZZZAZ"}, {5, "ZZZZTZ"}, {7, "DZOZZZ"}}));
    }
};

TEST_F(FoundWordLookTest, TheWindowsCellCheckTakesTheTilesOfAFoundWord) {
    // The window smoke test's own script, run on the headless front end.
    automation::ScriptRunner runner(harness, {});
    std::istringstream script(
        "tap PlayButton\nwait 0.5\ntap GotItButton\nwait 0.5\ndrag 2 3 right\ndump\n");
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(runner.Run(script, out, err), automation::kExitOk) << err.str();
    const std::string dump = out.str();
    const std::vector<std::string> solved = DumpRows(dump, "solved");
    ASSERT_EQ(solved.size(), 8u) << dump;
    for (int row = 0; row < 8; ++row) {
        EXPECT_EQ(solved.at(row), row >= 3 && row <= 5 ? "000010" : "000000") << row;
    }
    const engine::Vec2 screen = harness.ScreenSize();
    const auto picture = Draw(static_cast<int>(screen.x), static_cast<int>(screen.y));
    ASSERT_GT(picture.width, 0);
    ExpectEveryCellShowsItsTile(picture, dump);
}

// A letter a shade under solid (the same tint once rounded to bytes) is drawn on its own, not
// made into one picture with the tile under it. Returns how many of them were turned.
int DrawLettersApart(engine::DrawList& frame) {
    int letters = 0;
    for (std::size_t i = 1; i < frame.commands.size(); ++i) {
        engine::DrawCommand& c = frame.commands[i];
        const engine::DrawCommand& under = frame.commands[i - 1];
        if (c.kind == engine::DrawCommand::Kind::Text &&
            under.kind == engine::DrawCommand::Kind::Sprite && c.angle == under.angle &&
            c.color.a >= 1.0f) {
            c.color.a = 0.999f;
            letters += c.angle != 0.0f ? 1 : 0;
        }
    }
    return letters;
}

TEST_F(DesktopLookTest, UprightTilesDrawnWithTheirLettersAsOnePictureKeepEveryPixel) {
    EnterGame();
    Tap("GotItButton");
    harness.Frames(10);
    const engine::DrawList& together = harness.engine().lastDrawList();
    engine::DrawList apart = together;
    DrawLettersApart(apart);
    std::string error;
    // Sizes at which tiles and letters fall on different fractions of a pixel.
    for (const auto& [w, h] : {std::pair{540, 960}, std::pair{491, 870}, std::pair{333, 777}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const auto a = engine::sdl::RenderOffscreen(together, w, h, error);
        const auto b = engine::sdl::RenderOffscreen(apart, w, h, error);
        ASSERT_TRUE(a && b) << error;
        std::size_t differ = 0;
        int largest = 0;
        for (std::size_t i = 0; i < a->rgba.size(); ++i) {
            const int d = std::abs(a->rgba[i] - b->rgba[i]);
            largest = std::max(largest, d);
            differ += d > 0 ? 1 : 0;
        }
        EXPECT_EQ(differ, 0u) << "largest difference " << largest;
    }
}

TEST_F(DesktopLookTest, TurnedTitleTilesLookAsTheirTileAndLetterDrawnApart) {
    // The swing has turned the title tiles; each is drawn as one picture of tile and letter.
    harness.Frames(60, 1.0 / 60.0);
    const engine::DrawList& together = harness.engine().lastDrawList();
    engine::DrawList apart = together;
    // The swing draws its angles at random, so a tile may stand upright just now.
    const int turned = DrawLettersApart(apart);
    ASSERT_GT(turned, 0);
    std::string error;
    const int w = 540;
    const int h = 960;
    const auto a = engine::sdl::RenderOffscreen(together, w, h, error);
    const auto b = engine::sdl::RenderOffscreen(apart, w, h, error);
    ASSERT_TRUE(a && b) << error;
    // Turning once instead of twice moves a letter's smoothed edge by a fraction of a pixel at
    // most: a few edge pixels shift a little, no letter is lost, moved or recoloured.
    int largest = 0;
    std::size_t differ = 0;
    for (std::size_t i = 0; i < a->rgba.size(); ++i) {
        const int d = std::abs(a->rgba[i] - b->rgba[i]);
        largest = std::max(largest, d);
        differ += d > 0 ? 1 : 0;
    }
    EXPECT_LE(largest, 80);  // a smoothed edge a fraction of a pixel off, not a jagged one
    EXPECT_LT(differ, a->rgba.size() / 50);
}

TEST_F(DesktopLookTest, LetterboxBarsContinueTheBackground) {
    // A wide window: the canvas sits in the middle with bars on both sides.
    const auto picture = Draw(1200, 600);
    const engine::CanvasFit fit = engine::CanvasFit::For(1200, 600);
    const Rgba8 bar = picture.At(5, 300);
    // Just inside the canvas's left edge, where only the background is.
    const Rgba8 inside = picture.At(static_cast<int>(fit.offsetX) + 3, 300);
    EXPECT_NEAR(Luma(bar), Luma(inside), 0.08) << "the bars must not show as black stripes";
    EXPECT_GT(Luma(bar), 0.6);
}

}  // namespace
}  // namespace wordloop::desktop_test
