// Contrast in every look, measured from the pictures the desktop draws: each text against what
// it stands on at least 4.5:1; the keyboard's cursor, a found word's check mark and a found
// tile's mark at least 3:1 against theirs.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "board/GameBoard.h"
#include "board/Piece.h"
#include "platform/engine/Keys.h"
#include "platform/sdl/Offscreen.h"
#include "services/Look.h"
#include "tests/desktop/PixelMeasures.h"

namespace wordloop::desktop_test {
namespace {

using engine::DrawCommand;
using engine::Rgba8;

constexpr int kW = 1080;
constexpr int kH = 1920;
constexpr double kText = 4.5;
constexpr double kMark = 3.0;

// One thing to measure: the draw commands that make it (texts of one string or sprites of one
// name), inside the rectangle of one object.
struct Probe {
    std::string what;
    std::function<bool(const DrawCommand&)> drawn;
    const engine::SceneObject* inside;
    double least;
};

Probe TextProbe(const std::string& text, const engine::SceneObject& inside) {
    return {"\"" + text + "\"",
            [text](const DrawCommand& c) {
                return c.kind == DrawCommand::Kind::Text && c.text == text;
            },
            &inside, kText};
}

Probe SpriteProbe(const std::string& name, const engine::SceneObject& inside) {
    return {name,
            [name](const DrawCommand& c) {
                return c.kind == DrawCommand::Kind::Sprite && c.sprite != nullptr &&
                       c.sprite->name == name;
            },
            &inside, kMark};
}

engine::sdl::RenderedFrame Render(const engine::DrawList& list) {
    std::string error;
    auto picture = engine::sdl::RenderOffscreen(list, kW, kH, error);
    if (!picture) {
        throw std::runtime_error(error);
    }
    return *picture;
}

class LookContrastTest : public SceneFixture {
  protected:
    LookContrastTest() { Look::Forget(); }
    ~LookContrastTest() override { Look::Forget(); }

    void Choose(LookChoice look) {
        Look::SetChoice(look);
        harness.Frames(2);
    }

    // The picture with and without the probe's commands: the pixels they change are theirs;
    // what lay under them is the median of those pixels without them, and their own colour the
    // median of the tenth of them that differ most from it (their cores, not the antialiased
    // rims).
    void Measure(const Probe& probe) {
        const engine::DrawList& list = harness.engine().lastDrawList();
        engine::DrawList without = list;
        std::erase_if(without.commands, probe.drawn);
        ASSERT_LT(without.commands.size(), list.commands.size()) << probe.what << " not drawn";
        const auto with = Render(list);
        const auto under = Render(without);
        const Box box = PixelsOf(*probe.inside, kW, kH);
        std::vector<std::pair<int, Rgba8>> changed;
        std::vector<Rgba8> behind;
        for (int y = std::max(box.y0, 0); y < std::min(box.y1, kH); ++y) {
            for (int x = std::max(box.x0, 0); x < std::min(box.x1, kW); ++x) {
                const int d = Distance(with.At(x, y), under.At(x, y));
                if (d > 0) {
                    changed.emplace_back(0, with.At(x, y));
                    behind.push_back(under.At(x, y));
                }
            }
        }
        ASSERT_GT(changed.size(), 20u) << probe.what << " shows nothing";
        const Rgba8 bg = Median(behind);
        for (auto& [d, c] : changed) {
            d = Distance(c, bg);
        }
        std::sort(changed.begin(), changed.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<Rgba8> core;
        for (std::size_t i = 0; i < std::max<std::size_t>(changed.size() / 10, 1); ++i) {
            core.push_back(changed[i].second);
        }
        const Rgba8 fg = Median(core);
        const double ratio = Contrast(fg, bg);
        std::printf("[ contrast ] %-13s %-26s %s on %s  %5.2f:1 (at least %.1f)\n",
                    std::string(Look::Name(Look::Shown())).c_str(), probe.what.c_str(),
                    Hex(fg).c_str(), Hex(bg).c_str(), ratio, probe.least);
        EXPECT_GE(ratio, probe.least) << Look::Name(Look::Shown()) << ": " << probe.what << " "
                                      << Hex(fg) << " on " << Hex(bg);
    }

    void MeasureInEveryLook(const std::function<std::vector<Probe>()>& probes) {
        for (const LookChoice look :
             {LookChoice::Light, LookChoice::Dark, LookChoice::HighContrast}) {
            Choose(look);
            // WL_LOOK_PNG_DIR=DIR keeps each picture measured, to look at.
            if (const char* dir = std::getenv("WL_LOOK_PNG_DIR")) {
                std::string error;
                const std::string name =
                    ::testing::UnitTest::GetInstance()->current_test_info()->name();
                engine::sdl::SavePng(Render(harness.engine().lastDrawList()),
                                     std::string(dir) + "/" + name + "-" +
                                         std::to_string(++pictures_) + "-" +
                                         std::string(Look::Name(Look::Shown())) + ".png",
                                     error);
            }
            for (const Probe& p : probes()) {
                Measure(p);
            }
        }
    }

    std::string CaptionOf(const std::string& button) {
        return Get(button).child(0).Require<engine::Text>().text;
    }

  private:
    int pictures_ = 0;
};

TEST_F(LookContrastTest, TheMenuAndItsSettings) {
    MeasureInEveryLook([this] {
        return std::vector<Probe>{
            TextProbe("Shift the lines. Spell the words.", Get("Tagline")),
            TextProbe("PLAY", Get("PlayButton")),
            TextProbe("SETTINGS", Get("SettingsButton")),
            TextProbe("W", Get("TitleTile1")),
        };
    });
    Tap("SettingsButton");
    MeasureInEveryLook([this] {
        return std::vector<Probe>{
            TextProbe("SETTINGS", Get("SettingsTitle")),
            TextProbe("Music", Get("MusicCaption")),
            TextProbe(CaptionOf("LookButton"), Get("LookButton")),
            TextProbe(CaptionOf("TextSizeButton"), Get("TextSizeButton")),
            TextProbe("CLOSE", Get("SettingsCloseButton")),
        };
    });
}

TEST_F(LookContrastTest, ALevelInPlayItsCursorAndItsFoundWords) {
    rules::testing::Rows rows = rules::testing::ZRowsWith();
    rows[0] = "ATZZZC";  // CAT once row 0 moves right
    ForceDeal({"CAT", "DOG"}, rows);
    EnterGame();
    Tap("GotItButton");
    const Piece& plain = *GameBoard::Instance->GetCell(3, 4).GetPiece();
    MeasureInEveryLook([&] {
        return std::vector<Probe>{
            TextProbe("CAT", Get("Word1")),
            TextProbe(plain.letter, plain.object()),
            TextProbe(Get("LevelValue").Require<engine::Text>().text, Get("LevelValue")),
            TextProbe("MOVES", Get("MovesCaption")),
        };
    });

    // The keyboard's cursor on a tile in the middle of the board.
    harness.engine().QueueKey(*engine::ParseKeyPress("Right"));
    harness.Frames(2);
    const Piece& first = *GameBoard::Instance->GetCell(0, 0).GetPiece();
    MeasureInEveryLook(
        [&] { return std::vector<Probe>{SpriteProbe("focus-ring", first.object())}; });
    harness.Click(harness.ScreenPointOf(Get("Background")));  // the pointer hides the cursor
    harness.Frames(2);

    // Row 0 shifted right spells CAT: its label, its check mark, its tiles and their marks.
    const Piece& c = *GameBoard::Instance->GetCell(5, 0).GetPiece();
    const engine::Vec2 from = harness.ScreenPointOf(c.object());
    harness.Press(from);
    for (int i = 1; i <= 4; ++i) {
        harness.Move(from + engine::Vec2{15.0f * static_cast<float>(i), 0});
    }
    harness.Release();
    harness.Frames(30);
    ASSERT_TRUE(c.isSolved);
    MeasureInEveryLook([&] {
        return std::vector<Probe>{
            TextProbe("CAT", Get("Word1")),
            TextProbe("DOG", Get("Word2")),
            SpriteProbe("check-tick", Get("Word1Check")),
            TextProbe(c.letter, c.object()),
            SpriteProbe("tile-found-mark", c.object()),
        };
    });
}

TEST_F(LookContrastTest, ThePanels) {
    EnterGame();
    MeasureInEveryLook([this] {
        return std::vector<Probe>{
            TextProbe("HOW TO PLAY", Get("TutorialTitle")),
            TextProbe("Drag a tile to slide its line.", Get("TutorialLine1")),
            TextProbe("Got it", Get("GotItButton")),
        };
    });
    Tap("GotItButton");
    Tap("PauseButton");
    MeasureInEveryLook([this] {
        return std::vector<Probe>{
            TextProbe("PAUSED", Get("PauseTitle")),
            TextProbe("Sound", Get("SoundCaption")),
        };
    });
}

}  // namespace
}  // namespace wordloop::desktop_test
