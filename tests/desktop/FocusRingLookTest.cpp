// The keyboard's rings as the desktop draws them: the board's cursor reads by lightness alone,
// and the focus ring stands out at least 3:1 from whatever it is drawn on.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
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

// Relative luminance and contrast as the web's accessibility guidelines define them.
double Luminance(engine::Rgba8 c) {
    const auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
double Contrast(engine::Rgba8 a, engine::Rgba8 b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The focus ring around a button or slider: along the row through its centre, left of its
// left edge, the ring's band that differs most from what lay there before the ring (the
// picture without it) differs by at least 3:1. Each case is a screen the focus stands on.
TEST_F(FocusRingLookTest, TheFocusRingStandsOutThreeToOneFromWhatItIsDrawnOn) {
    struct Case {
        const char* name;
        std::function<void()> open;  // from where the case before left the game
    };
    const Case cases[] = {
        {"PlayButton", [] {}},
        {"QuitButton", [] {}},
        {"SettingsCloseButton", [this] { Tap("SettingsButton"); }},
        {"MusicSlider", [] {}},
        {"PauseButton",
         [this] {
             Tap("SettingsCloseButton");
             EnterGame();
             Tap("GotItButton");
         }},
        {"PauseCloseButton", [this] { Tap("PauseButton"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        harness.Frames(30);
        ASSERT_EQ(harness.engine().focused(), nullptr);
        const auto without = Draw();
        for (int i = 0; i < 10; ++i) {
            harness.engine().QueueKey({engine::Key::Tab});
            harness.Frames(1);
            if (harness.engine().focused()->name() == c.name) {
                break;
            }
        }
        harness.Frames(2);
        const engine::SceneObject* focused = harness.engine().focused();
        ASSERT_NE(focused, nullptr);
        ASSERT_EQ(focused->name(), c.name);
        const auto with = Draw();
        const engine::Transform::World at = focused->transform().WorldGeometry();
        const engine::Vec2 edge{at.center.x - at.size.x / 2, at.center.y};
        // Outside the edge, over the ring's 16 units of bands.
        double best = 0.0;
        for (int d = 1; d <= 16; ++d) {
            const int x = static_cast<int>(edge.x) - d;
            const int y = with.height - static_cast<int>(edge.y);
            best = std::max(best, Contrast(with.At(x, y), without.At(x, y)));
        }
        EXPECT_GE(best, 3.0);
        harness.Click({20, 20});  // the pointer's hand hides the ring for the next case
        harness.Frames(1);
    }
}

}  // namespace
}  // namespace wordloop::desktop_test
