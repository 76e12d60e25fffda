// The keyboard's cursor as the desktop draws it: a ring that reads by lightness alone.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "board/GameBoard.h"
#include "board/Piece.h"
#include "platform/engine/Keys.h"
#include "platform/sdl/Offscreen.h"

namespace wordloop::desktop_test {
namespace {

double Luma(engine::Rgba8 c) {
    return (0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b) / 255.0;
}

class FocusRingLookTest : public SceneFixture {
  protected:
    engine::sdl::RenderedFrame Draw() {
        std::string error;
        auto picture =
            engine::sdl::RenderOffscreen(harness.engine().lastDrawList(), 1080, 1920, error);
        if (!picture) {
            ADD_FAILURE() << error;
            return {};
        }
        return *picture;
    }
    // The lightness along the row of pixels through the tile's centre, `from` to `to` pixels
    // left of it.
    static std::vector<double> LeftOf(const engine::sdl::RenderedFrame& f, engine::Vec2 centre,
                                      int from, int to) {
        std::vector<double> out;
        const int y = f.height - static_cast<int>(centre.y);
        for (int d = from; d <= to; ++d) {
            out.push_back(Luma(f.At(static_cast<int>(centre.x) - d, y)));
        }
        return out;
    }
};

TEST_F(FocusRingLookTest, TheCursorRingIsADarkBandWithALightOneInside) {
    EnterGame();
    Tap("GotItButton");
    const Piece& tile = *GameBoard::Instance->GetCell(2, 3).GetPiece();
    const engine::Vec2 centre = harness.ScreenPointOf(tile.object());

    const auto without = Draw();
    harness.engine().QueueKey(*engine::ParseKeyPress("Right"));  // shows it on (0, 0)
    for (int i = 0; i < 2; ++i) {
        harness.engine().QueueKey(*engine::ParseKeyPress("Right"));
    }
    for (int i = 0; i < 3; ++i) {
        harness.engine().QueueKey(*engine::ParseKeyPress("Down"));
    }
    harness.Frames(2);
    const auto with = Draw();
    if (const char* path = std::getenv("WL_FOCUS_RING_PNG")) {
        std::string error;
        engine::sdl::SavePng(with, path, error);
    }

    // Past the tile's own edge: the dark band, far darker than the board and tiles there were.
    double darkest = 1.0;
    for (const double l : LeftOf(with, centre, 79, 87)) {
        darkest = std::min(darkest, l);
    }
    double before = 1.0;
    for (const double l : LeftOf(without, centre, 79, 87)) {
        before = std::min(before, l);
    }
    EXPECT_LT(darkest, 0.3);
    EXPECT_GT(before - darkest, 0.4);
    // Just inside it, on the tile's edge: the light band, light against the dark one.
    double lightest = 0.0;
    for (const double l : LeftOf(with, centre, 71, 77)) {
        lightest = std::max(lightest, l);
    }
    EXPECT_GT(lightest - darkest, 0.6);
}

}  // namespace
}  // namespace wordloop::desktop_test
