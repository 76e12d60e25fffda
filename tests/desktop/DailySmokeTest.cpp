// The daily board in the real window on a virtual display: Daily, the day's board, Share by a
// real click putting the result on the system clipboard (read back by another X client), and
// the stats. The board is solved through the script; the buttons are clicked with X input.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "VirtualDisplay.h"
#include "app/AutomationRunner.h"
#include "app/AutomationScene.h"
#include "app/CliApp.h"
#include "content/DailyBoard.h"
#include "platform/engine/FrontEnd.h"
#include "platform/engine/Log.h"
#include "platform/headless/HeadlessHarness.h"
#include "platform/sqlite/SqlitePrefs.h"
#include "rules/LevelState.h"
#include "services/DailyPlay.h"
#include "solver/SolutionSearch.h"

namespace wordloop::desktop_test {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;
namespace fs = std::filesystem;

// Both the headless run and the game's --today argument use this date, so the drags and button
// positions worked out here fit the board in the window.
const rules::CalendarDate kToday(2026, 12, 26);

// The script's drags that solve the day's board from its deal.
std::string SolvingDrags() {
    const DailyBoard board = DailyBoard::For(kToday);
    const auto solution = SolutionSearch::Solve(rules::LevelState(board.words, board.letters),
                                                SolutionSearch::kGameSteps);
    std::string script;
    // The direction's numeric value indexes this array, so the order must match the values of
    // rules::Move's dir. A move at column 2, row 3 with value 1 becomes "drag 2 3 right".
    const char* names[] = {"left", "right", "up", "down"};
    for (const rules::Move& m : solution.value()) {
        script += "drag " + std::to_string(m.column) + " " + std::to_string(m.row) + " " +
                  names[static_cast<int>(m.dir)] + "\n";
    }
    return script;
}

// Where the daily's buttons lie on the canvas, from the real scenes run headless through the
// same steps; panels measured once they have slid in.
std::map<std::string, engine::Vec2> ButtonCentres() {
    engine::Log::SetEchoToStderr(false);
    DailyPlay::SetToday(kToday);
    engine::HeadlessHarness h;
    AssembleWordloop(h.engine());
    h.Start();
    // With the tutorial marked as completed, as in the preferences SetUp writes for the real game,
    // both runs go through the same screens.
    h.engine().prefs().SetInt("tutorial_completed", 1);
    std::map<std::string, engine::Vec2> at;
    // Each call continues from the screen the last one left, then records the centres of the named
    // buttons. A button that is not shown throws, so a wrong position never reaches the map.
    const auto run = [&](const std::string& script, std::initializer_list<const char*> names) {
        std::istringstream in(script);
        std::ostringstream out;
        std::ostringstream err;
        automation::ScriptRunner(h, {}).Run(in, out, err);
        for (const char* name : names) {
            const engine::SceneObject* o = automation::FindTopmostShown(h.engine(), name);
            if (o == nullptr) {
                throw std::runtime_error(std::string("no shown ") + name);
            }
            at[name] = o->transform().WorldGeometry().center;
        }
    };
    // Buttons are looked up in the step where they are on screen, which is why the names are split
    // over three calls.
    run("frames 2\n", {"DailyButton", "StatsButton"});
    run("tap DailyButton\nwait 0.6\n", {"DailyDay0"});
    run("tap DailyDay0\nframes 3\n" + SolvingDrags() + "wait 1.6\n", {"ShareButton", "NextButton"});
    DailyPlay::SetToday(std::nullopt);
    return at;
}

// The clipboard as another program on the display reads it. The game must keep running frames
// meanwhile: it answers the request from its event loop.
std::string ReadClipboard(const std::string& display) {
    // SDL connects to the display named in the environment when its video part starts, so this
    // must come before SDL_Init.
    setenv("DISPLAY", display.c_str(), 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        // The error travels back as the clipboard's text, so the caller's comparison fails and
        // shows the reason.
        return std::string("(no video: ") + SDL_GetError() + ")";
    }
    char* text = SDL_GetClipboardText();
    // The text is copied before SDL_free releases SDL's buffer.
    std::string result = text != nullptr ? text : "";
    SDL_free(text);
    SDL_Quit();
    return result;
}

class DailySmokeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip here also skips the test body, but TearDown still runs, with game_ null and dir_
        // empty.
        if (display_.name().empty()) {
            GTEST_SKIP() << "no virtual display could start (install the Debian package xvfb)";
        }
        if (std::system("command -v xdotool >/dev/null 2>&1") != 0) {
            GTEST_SKIP() << "xdotool is missing (install the Debian package xdotool)";
        }
        // The process id keeps runs that take place at the same time out of each other's folder.
        dir_ = fs::temp_directory_path() / ("wordloop-daily-window-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        buttons_ = ButtonCentres();
        // Written before Launch, since the game is started on this same file.
        engine::OpenSqlitePrefs(Prefs())->SetInt("tutorial_completed", 1);
    }
    void TearDown() override {
        // The game goes first: destroying the ChildProcess ends it if it is still running, so it
        // no longer uses the preferences when their folder is deleted.
        game_.reset();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    std::string Prefs() const { return (dir_ / "prefs.sqlite3").string(); }

    void Launch() {
        // ChildProcess drops inherited entries of the same names, so the empty WAYLAND_DISPLAY
        // hides a desktop session's own value.
        std::vector<std::string> env{"SDL_AUDIODRIVER=dummy", "DISPLAY=" + display_.name(),
                                     "WAYLAND_DISPLAY="};
#ifdef WL_LSAN_SUPPRESSIONS
        env.push_back("LSAN_OPTIONS=suppressions=" WL_LSAN_SUPPRESSIONS);
#endif
        // The script name "-" makes the game read its commands from standard input, the pipe that
        // Step writes to.
        game_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{WL_DESKTOP_EXE, "--prefs", Prefs(), "--today", kToday.ToText(),
                                     "--script", "-"},
            env);
        ASSERT_TRUE(game_->started());
        // The answer shows that the game is up and in the menu before its window is searched for.
        ASSERT_EQ(Step("frames 5")["scene"], "Menu");
        const std::string search = "DISPLAY=" + display_.name() +
                                   " timeout 30 xdotool search --sync --name '^Wordloop$' "
                                   "2>/dev/null";
        if (FILE* f = popen(search.c_str(), "r")) {
            char buf[64] = {};
            if (std::fgets(buf, sizeof buf, f) != nullptr) {
                // Only the first id printed is kept, without its newline, because it is pasted
                // into later shell commands.
                window_ = std::string(buf).substr(0, std::string(buf).find('\n'));
            }
            pclose(f);
        }
        ASSERT_FALSE(window_.empty()) << "the game's window was not found";
        const std::string geometry =
            "DISPLAY=" + display_.name() + " xdotool getwindowgeometry --shell " + window_;
        if (FILE* f = popen(geometry.c_str(), "r")) {
            char line[128];
            while (std::fgets(line, sizeof line, f) != nullptr) {
                // The tool prints one NAME=value pair per line. A line that does not match leaves
                // the variable alone, so both patterns can be tried on each.
                std::sscanf(line, "WIDTH=%d", &width_);
                std::sscanf(line, "HEIGHT=%d", &height_);
            }
            pclose(f);
        }
        ASSERT_GT(width_, 0);
    }

    Json Step(const std::string& commands) {
        // Each call asks for one dump and reads one line, which keeps answers paired with
        // commands. A dump requested elsewhere and left unread would put every later answer one
        // behind.
        game_->Write(commands + "\ndump\n");
        const auto line = game_->ReadLine(60s);
        if (!line) {
            ADD_FAILURE() << "no dump after '" << commands << "'";
            // A null scene makes a caller's comparison with a scene name fail in the ordinary way.
            return Json::object({{"scene", nullptr}});
        }
        return Json::parse(*line);
    }

    // A real click on a button, then time for what it opens to slide in.
    Json Click(const std::string& button) {
        const engine::Vec2 p =
            engine::CanvasFit::For(width_, height_).CanvasToScreen(buttons_.at(button));
        // CanvasToScreen counts y upwards from the bottom, xdotool downwards from the top of the
        // window. In a window 960 high, y = 100 becomes 860.
        const std::string command = "DISPLAY=" + display_.name() + " xdotool mousemove --window " +
                                    window_ + " " + std::to_string(static_cast<int>(p.x)) + " " +
                                    std::to_string(height_ - static_cast<int>(p.y)) + " click 1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        // The click arrives outside the script, so these frames give the game time to act on it
        // before the dump.
        return Step("wait 0.6");
    }

    // Declared before game_ and so destroyed after it: the display outlasts the program drawing on
    // it.
    VirtualDisplay display_;
    fs::path dir_;
    std::map<std::string, engine::Vec2> buttons_;
    std::unique_ptr<ChildProcess> game_;
    std::string window_;
    int width_ = 0;
    int height_ = 0;
};

TEST_F(DailySmokeTest, TheDailyIsPlayedAndShareFillsTheClipboard) {
    Launch();
    Json d = Click("DailyButton");
    ASSERT_TRUE(d.at("panels").at("daily").get<bool>());
    d = Click("DailyDay0");
    ASSERT_EQ(d.at("scene"), "Game");
    EXPECT_EQ(d.at("daily").at("date"), kToday.ToText());
    d = Step(SolvingDrags() + "wait 1.6");
    ASSERT_TRUE(d.at("panels").at("levelComplete").get<bool>()) << d.dump();
    // Taken from the dump before the click, as the text the clipboard must match.
    const std::string shareText = d.at("shareText");

    Click("ShareButton");
    // Another client asks for the clipboard while the game runs frames to answer it.
    auto clipboard = std::async(std::launch::async, ReadClipboard, display_.name());
    // The zero timeout only polls, leaving this thread free to keep the game running. Calling
    // get() at once would block here while the reader waits for the game's answer.
    while (clipboard.wait_for(0ms) != std::future_status::ready) {
        Step("wait 0.1");
    }
    EXPECT_EQ(clipboard.get(), shareText);

    d = Click("NextButton");
    EXPECT_EQ(d.at("scene"), "Menu");
    d = Click("StatsButton");
    EXPECT_TRUE(d.at("panels").at("stats").get<bool>());
    // The preferences started without any daily result, so this one solved day makes a streak of
    // 1.
    EXPECT_EQ(d.at("stats").at("streak"), 1);
    game_->Write("quit\n");
}

}  // namespace
}  // namespace wordloop::desktop_test
