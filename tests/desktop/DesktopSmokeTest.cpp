// The desktop game in a real window on a virtual display: driven by a script through SDL's own
// event queue, and by real X input. Skips where no virtual display can start.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BoardPicture.h"
#include "ChildProcess.h"
#include "SceneFixture.h"
#include "VirtualDisplay.h"
#include "platform/engine/FrontEnd.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sqlite/SqlitePrefs.h"

namespace wordloop::desktop_test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// A picture is blank when it is nearly one colour.
double LumaSpread(const engine::sdl::RenderedFrame& p) {
    double sum = 0.0;
    double sq = 0.0;
    int n = 0;
    for (int y = 0; y < p.height; y += 4) {
        for (int x = 0; x < p.width; x += 4) {
            const double l = Luma(p.At(x, y));
            sum += l;
            sq += l * l;
            ++n;
        }
    }
    const double mean = sum / n;
    return std::sqrt(std::max(0.0, sq / n - mean * mean));
}

// The environment of the program under test, besides the display.
std::vector<std::string> TestEnvironment() {
    std::vector<std::string> env{"SDL_AUDIODRIVER=dummy"};
#ifdef WL_LSAN_SUPPRESSIONS
    env.push_back("LSAN_OPTIONS=suppressions=" WL_LSAN_SUPPRESSIONS);
#endif
    return env;
}

bool Has(const std::string& dump, const std::string& text) {
    return dump.find(text) != std::string::npos;
}

class DesktopSmokeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (display_.name().empty()) {
            GTEST_SKIP() << "no virtual display could start (install the Debian package xvfb)";
        }
        dir_ = fs::temp_directory_path() /
               ("wordloop-smoke-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    std::unique_ptr<ChildProcess> Start(const std::string& script) {
        // Only our display: not a developer's own X or Wayland session.
        std::vector<std::string> env = TestEnvironment();
        env.insert(env.end(), {"DISPLAY=" + display_.name(), "WAYLAND_DISPLAY="});
        return std::make_unique<ChildProcess>(
            std::vector<std::string>{WL_DESKTOP_EXE, "--prefs", (dir_ / "prefs.sqlite3").string(),
                                     "--script", script},
            env);
    }
    engine::sdl::RenderedFrame Picture(const std::string& name) {
        std::string error;
        auto p = engine::sdl::LoadPng((dir_ / name).string(), error);
        if (!p) {
            ADD_FAILURE() << error;
            return {};
        }
        return *p;
    }
    std::string File(const std::string& name) const { return (dir_ / name).string(); }

    VirtualDisplay display_;
    fs::path dir_;
};

TEST_F(DesktopSmokeTest, ScriptPlaysFromTheMenuIntoTheGameInTheWindow) {
    // A level of five words, the tutorial not seen yet: the one drag below can never finish
    // the level by chance, as it could the single short word of level 1.
    {
        const auto prefs = engine::OpenSqlitePrefs(File("prefs.sqlite3"));
        prefs->SetInt("level", 66);
    }
    const std::string script = File("session.txt");
    std::ofstream(script) << "wait 0.5\n"
                          << "screenshot " << File("menu.png") << "\n"
                          << "dump\n"
                          << "tap PlayButton\n"
                          << "wait 0.5\n"
                          << "dump\n"
                          << "tap GotItButton\n"
                          << "wait 0.5\n"
                          << "drag 2 3 right\n"
                          << "dump\n"
                          << "screenshot " << File("game.png") << "\n"
                          << "tap PauseButton\n"
                          << "wait 0.5\n"
                          << "screenshot " << File("pause.png") << "\n"
                          << "dump\n"
                          << "quit\n";
    auto game = Start(script);
    ASSERT_TRUE(game->started());
    const std::vector<std::string> dumps = game->ReadAll(60s);
    ASSERT_EQ(game->Wait(20s), 0);
    ASSERT_EQ(dumps.size(), 4u);
    EXPECT_TRUE(Has(dumps[0], "\"scene\":\"Menu\""));
    EXPECT_TRUE(Has(dumps[1], "\"scene\":\"Game\"")) << dumps[1];
    EXPECT_TRUE(Has(dumps[1], "\"state\":\"Tutorial\"")) << dumps[1];
    EXPECT_TRUE(Has(dumps[2], "\"state\":\"Active\"")) << dumps[2];
    EXPECT_TRUE(Has(dumps[2], "\"mover\":\"idle\"")) << dumps[2];
    EXPECT_TRUE(Has(dumps[2], "\"slide\"")) << "the drag made no move: " << dumps[2];
    EXPECT_TRUE(Has(dumps[3], "\"pause\":true")) << dumps[3];

    const auto menu = Picture("menu.png");
    const auto board = Picture("game.png");
    const auto pause = Picture("pause.png");
    for (const auto* p : {&menu, &board, &pause}) {
        ASSERT_GT(p->width, 0);
        EXPECT_GT(LumaSpread(*p), 0.05) << "a blank screenshot";
    }
    // The window is portrait, like the canvas.
    EXPECT_GT(board.height, board.width);

    // Every cell of the board shows a tile: a light face with a dark letter in the middle. The
    // level is dealt at random, so the drag may have spelled a word: its tiles show the found
    // look, as the dump says.
    ExpectEveryCellShowsItsTile(board, dumps[2]);
    const auto cells = BoardInPicture::From(dumps[2], board);
    ASSERT_TRUE(cells.has_value()) << dumps[2];
    // The open panel dims the board around its card (a plain tile face of the bottom row: a
    // drag of row 3 never finds every one of them).
    int col = 0;
    while (col < 6 && cells->Found(col, 7)) {
        ++col;
    }
    ASSERT_LT(col, 6) << dumps[2];
    const int x = cells->X(col) - cells->Corner();
    const int y = cells->Y(7) - cells->Corner();
    EXPECT_LT(Luma(pause.At(x, y)), Luma(board.At(x, y)) - 0.2);
    EXPECT_GT(Luma(pause.At(pause.width / 2, pause.height / 2)), 0.85);
}

TEST_F(DesktopSmokeTest, RealInputDrivesTheWindow) {
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xdotool is missing (install the Debian package xdotool)";
    }
    // Where Play lies on the canvas, from the real menu.
    engine::Vec2 play;
    {
        engine::Log::SetEchoToStderr(false);
        engine::HeadlessHarness menu;
        AssembleWordloop(menu.engine());
        menu.Start();
        menu.Frames(2);
        const engine::SceneObject* button =
            automation::FindTopmostShown(menu.engine(), "PlayButton");
        ASSERT_NE(button, nullptr);
        play = button->transform().WorldGeometry().center;
    }
    auto game = Start("-");
    ASSERT_TRUE(game->started());
    game->Write("frames 5\ndump\n");
    const auto first = game->ReadLine(30s);
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(Has(*first, "\"scene\":\"Menu\""));

    const std::string x11 = "DISPLAY=" + display_.name() + " xdotool ";
    std::string window;
    // --sync waits for the window; the time limit keeps a missing one from hanging the test.
    const std::string search = "DISPLAY=" + display_.name() +
                               " timeout 30 xdotool search --sync --name '^Wordloop$' 2>/dev/null";
    if (FILE* f = popen(search.c_str(), "r")) {
        char buf[64] = {};
        if (std::fgets(buf, sizeof buf, f) != nullptr) {
            window = std::string(buf).substr(0, std::string(buf).find('\n'));
        }
        pclose(f);
    }
    ASSERT_FALSE(window.empty()) << "the game's window was not found";
    int width = 0;
    int height = 0;
    if (FILE* f = popen((x11 + "getwindowgeometry --shell " + window).c_str(), "r")) {
        char line[128];
        while (std::fgets(line, sizeof line, f) != nullptr) {
            std::sscanf(line, "WIDTH=%d", &width);
            std::sscanf(line, "HEIGHT=%d", &height);
        }
        pclose(f);
    }
    ASSERT_GT(width, 0);
    const engine::CanvasFit fit = engine::CanvasFit::For(width, height);
    const engine::Vec2 at = fit.CanvasToScreen(play);
    const std::string click = x11 + "mousemove --window " + window + " " +
                              std::to_string(static_cast<int>(at.x)) + " " +
                              std::to_string(height - static_cast<int>(at.y)) + " click 1";
    ASSERT_EQ(std::system(click.c_str()), 0) << click;

    game->Write("wait 1\ndump\n");
    const auto after = game->ReadLine(30s);
    ASSERT_TRUE(after.has_value());
    EXPECT_TRUE(Has(*after, "\"scene\":\"Game\"")) << *after;

    // Escape, pressed on the real keyboard, opens the pause panel.
    game->Write("tap GotItButton\nwait 0.5\ndump\n");
    ASSERT_TRUE(game->ReadLine(30s).has_value());
    ASSERT_EQ(std::system((x11 + "key Escape").c_str()), 0);
    game->Write("wait 0.5\ndump\n");
    const auto paused = game->ReadLine(30s);
    ASSERT_TRUE(paused.has_value());
    EXPECT_TRUE(Has(*paused, "\"pause\":true")) << *paused;
    // And once more closes it: each real press acts once.
    ASSERT_EQ(std::system((x11 + "key Escape").c_str()), 0);
    game->Write("wait 0.5\ndump\nquit\n");
    const auto resumed = game->ReadLine(30s);
    ASSERT_TRUE(resumed.has_value());
    EXPECT_TRUE(Has(*resumed, "\"pause\":false")) << *resumed;
    EXPECT_EQ(game->Wait(20s), 0);
}

// A script's keys go into the window's own event queue, as a player's keyboard's would.
TEST_F(DesktopSmokeTest, ScriptKeysTakeTheWindowsKeyboardPath) {
    const std::string script = File("keys.txt");
    std::ofstream(script) << "tap PlayButton\n"
                          << "wait 0.5\n"
                          << "key Escape\n"  // the tutorial keeps Escape from the pause button
                          << "wait 0.5\n"
                          << "dump\n"
                          << "tap GotItButton\n"
                          << "wait 0.5\n"
                          << "key Escape\n"
                          << "wait 0.5\n"
                          << "dump\n"
                          << "key escape\n"
                          << "wait 0.5\n"
                          << "dump\n"
                          << "quit\n";
    auto game = Start(script);
    ASSERT_TRUE(game->started());
    const std::vector<std::string> dumps = game->ReadAll(60s);
    ASSERT_EQ(game->Wait(20s), 0);
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_TRUE(Has(dumps[0], "\"state\":\"Tutorial\"")) << dumps[0];
    EXPECT_TRUE(Has(dumps[0], "\"pause\":false")) << dumps[0];
    EXPECT_TRUE(Has(dumps[1], "\"pause\":true")) << dumps[1];
    EXPECT_TRUE(Has(dumps[2], "\"pause\":false")) << dumps[2];
}

// A quiet start: on a machine without a sound card (as here, most likely) and without Wayland's
// runtime folder, standard error holds no line of the sound library's or a window system's.
TEST_F(DesktopSmokeTest, AStartWritesNoLinesOfTheLibrariesOnStandardError) {
    std::vector<std::string> env{"DISPLAY=" + display_.name(),
                                 "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR=", "SDL_AUDIODRIVER=alsa"};
#ifdef WL_LSAN_SUPPRESSIONS
    env.push_back("LSAN_OPTIONS=suppressions=" WL_LSAN_SUPPRESSIONS);
#endif
    ChildProcess game(
        {WL_DESKTOP_EXE, "--prefs", (dir_ / "prefs.sqlite3").string(), "--script", "-"}, env, true);
    ASSERT_TRUE(game.started());
    game.Write("frames 3\ndump\nquit\n");
    const std::vector<std::string> lines = game.ReadAll(60s);
    EXPECT_EQ(game.Wait(20s), 0);
    bool dumped = false;
    for (const std::string& line : lines) {
        dumped = dumped || line.rfind("{\"scene\":\"Menu\"", 0) == 0;
        EXPECT_EQ(line.find("ALSA lib"), std::string::npos) << line;
        EXPECT_EQ(line.find("XDG_RUNTIME_DIR"), std::string::npos) << line;
    }
    EXPECT_TRUE(dumped);
}

// Needs no virtual display: what happens where there is none, or where the named one is gone.
TEST(DesktopWithoutDisplay, SaysSoAndExits) {
    struct Case {
        std::vector<std::string> env;
        const char* says;
    };
    const Case cases[] = {
        {{"DISPLAY=", "WAYLAND_DISPLAY="}, "cannot open a window: no display"},
        // Without the runtime folder Wayland's library would add a line of its own first.
        {{"DISPLAY=", "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR="}, "cannot open a window: no display"},
        // A socket path that no server listens on.
        {{"DISPLAY=unix:/nonexistent/wordloop-no-such-display", "WAYLAND_DISPLAY="},
         "cannot open a window: cannot connect to the display "
         "'unix:/nonexistent/wordloop-no-such-display' (DISPLAY)"},
        {{"DISPLAY=unix:/nonexistent/wordloop-no-such-display",
          "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR="},
         "cannot open a window: cannot connect to the display "
         "'unix:/nonexistent/wordloop-no-such-display' (DISPLAY)"},
    };
    const std::string prefs =
        (fs::temp_directory_path() / ("wordloop-nodisplay-" + std::to_string(getpid()))).string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        std::vector<std::string> env = TestEnvironment();
        env.insert(env.end(), c.env.begin(), c.env.end());
        ChildProcess game({WL_DESKTOP_EXE, "--prefs", prefs, "--script", "-"}, env, true);
        ASSERT_TRUE(game.started());
        game.CloseInput();
        std::string output;
        for (const auto& line : game.ReadAll(30s)) {
            output += line + "\n";
        }
        EXPECT_EQ(game.Wait(20s), 1);
        EXPECT_NE(output.find(c.says), std::string::npos) << output;
        EXPECT_EQ(output.rfind("wordloop: ", 0), 0u) << "the game's own line comes first:\n"
                                                     << output;
    }
    std::error_code ignored;
    fs::remove(prefs, ignored);
}

}  // namespace
}  // namespace wordloop::desktop_test
