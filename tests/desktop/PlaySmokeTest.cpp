// The desktop game in a real window on a virtual display, played with the real mouse and
// keyboard (X input): a tap then a swipe, undo and redo by the button and by keys, the move
// counter, keyboard play, Enter and Space on the panels, How to play from the pause panel, and
// a level finished by hints alone at par.
// Each step runs frames through the script on standard input and reads the dump.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "SceneFixture.h"
#include "VirtualDisplay.h"
#include "platform/engine/FrontEnd.h"
#include "platform/sqlite/SqlitePrefs.h"
#include "rules/Move.h"
#include "solver/Solver.h"

namespace wordloop::desktop_test {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;
using Board = std::vector<std::string>;
using rules::Direction;
namespace fs = std::filesystem;

// A level of five words: no one or two shifts can complete it, so a test's moves stay moves.
constexpr int kManyWordsLevel = 66;

// The board after shifting the line through (column, row) one cell: Right moves the row's
// letters one column right (the last comes back on the left), Down the column's one row down.
Board Shifted(Board b, int column, int row, Direction dir) {
    const Board was = b;
    const int cols = static_cast<int>(b[0].size());
    const int rows = static_cast<int>(b.size());
    const int step = rules::StepOf(dir);
    if (rules::ShiftsRow(dir)) {
        for (int x = 0; x < cols; ++x) {
            b[row][x] = was[row][((x - step) % cols + cols) % cols];
        }
    } else {
        for (int y = 0; y < rows; ++y) {
            b[y][column] = was[((y - step) % rows + rows) % rows][column];
        }
    }
    return b;
}

Board BoardOf(const Json& dump) {
    return dump.at("board").get<Board>();
}

// The cursor as the dump gives it: {column, row}, or nothing while hidden.
std::optional<std::pair<int, int>> CursorOf(const Json& dump) {
    const Json& c = dump.at("cursor");
    if (c.is_null()) {
        return std::nullopt;
    }
    return std::pair{c.at("column").get<int>(), c.at("row").get<int>()};
}

// Where the buttons lie on the canvas, from the real scenes run headless: the window shows the
// same canvas, scaled and letterboxed. Panels are measured once they have slid in.
std::map<std::string, engine::Vec2> ButtonCentres() {
    engine::Log::SetEchoToStderr(false);
    engine::HeadlessHarness h;
    AssembleWordloop(h.engine());
    h.Start();
    h.Frames(2);
    std::map<std::string, engine::Vec2> at;
    const auto note = [&](std::initializer_list<const char*> names) {
        for (const char* name : names) {
            const engine::SceneObject* o = automation::FindTopmostShown(h.engine(), name);
            if (o == nullptr) {
                throw std::runtime_error(std::string("no shown ") + name);
            }
            at[name] = o->transform().WorldGeometry().center;
        }
    };
    const auto tap = [&](const char* name) {
        note({name});
        h.Click(h.ScreenPointOf(*automation::FindTopmostShown(h.engine(), name)));
        h.Frames(30);
    };
    tap("PlayButton");
    note({"PauseButton", "UndoButton", "RedoButton", "HintButton", "GotItButton"});
    tap("GotItButton");
    tap("PauseButton");
    note({"HowToPlayButton", "PauseCloseButton"});
    return at;
}

class PlaySmokeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (display_.name().empty()) {
            GTEST_SKIP() << "no virtual display could start (install the Debian package xvfb)";
        }
        if (std::system("command -v xdotool >/dev/null 2>&1") != 0) {
            GTEST_SKIP() << "xdotool is missing (install the Debian package xdotool)";
        }
        dir_ = fs::temp_directory_path() /
               ("wordloop-play-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        buttons_ = ButtonCentres();
    }
    void TearDown() override {
        game_.reset();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    std::string Prefs() const { return (dir_ / "prefs.sqlite3").string(); }

    // A player who has seen the tutorial and is at a level of many words.
    void SeedLaterLevel() {
        const auto prefs = engine::OpenSqlitePrefs(Prefs());
        prefs->SetInt("level", kManyWordsLevel);
        prefs->SetInt("tutorial_completed", 1);
    }

    // The game in its window, driven by commands on standard input; fails unless it shows.
    void Launch() {
        std::vector<std::string> env{"SDL_AUDIODRIVER=dummy", "DISPLAY=" + display_.name(),
                                     "WAYLAND_DISPLAY="};
#ifdef WL_LSAN_SUPPRESSIONS
        env.push_back("LSAN_OPTIONS=suppressions=" WL_LSAN_SUPPRESSIONS);
#endif
        game_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{WL_DESKTOP_EXE, "--prefs", Prefs(), "--script", "-"}, env);
        ASSERT_TRUE(game_->started());
        ASSERT_EQ(Step("frames 5")["scene"], "Menu");
        const std::string search = "DISPLAY=" + display_.name() +
                                   " timeout 30 xdotool search --sync --name '^Wordloop$' "
                                   "2>/dev/null";
        if (FILE* f = popen(search.c_str(), "r")) {
            char buf[64] = {};
            if (std::fgets(buf, sizeof buf, f) != nullptr) {
                window_ = std::string(buf).substr(0, std::string(buf).find('\n'));
            }
            pclose(f);
        }
        ASSERT_FALSE(window_.empty()) << "the game's window was not found";
        if (FILE* f = popen(
                ("DISPLAY=" + display_.name() + " xdotool getwindowgeometry --shell " + window_)
                    .c_str(),
                "r")) {
            char line[128];
            while (std::fgets(line, sizeof line, f) != nullptr) {
                std::sscanf(line, "WIDTH=%d", &width_);
                std::sscanf(line, "HEIGHT=%d", &height_);
            }
            pclose(f);
        }
        ASSERT_GT(width_, 0);
        ASSERT_GT(height_, 0);
    }

    // Runs script commands (lines), then reads the dump they end with.
    Json Step(const std::string& commands) {
        game_->Write(commands + "\ndump\n");
        const auto line = game_->ReadLine(30s);
        if (!line) {
            ADD_FAILURE() << "no dump after '" << commands << "'";
            return Json::object({{"scene", nullptr}});
        }
        return Json::parse(*line);
    }
    // Lets a glide or a panel's slide finish.
    Json Settle() {
        return Step("wait 0.6");
    }

    // Real X input: xdotool with these arguments, on our display.
    void X(const std::string& args) {
        const std::string command = "DISPLAY=" + display_.name() + " xdotool " + args;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    // The mouse onto a screen point (y upward, as the dump gives them) of the window.
    std::string To(engine::Vec2 screen) const {
        return "mousemove --window " + window_ + " " + std::to_string(static_cast<int>(screen.x)) +
               " " + std::to_string(height_ - static_cast<int>(screen.y));
    }
    engine::Vec2 ButtonAt(const std::string& name) const {
        return engine::CanvasFit::For(width_, height_).CanvasToScreen(buttons_.at(name));
    }
    // The centre of the tile on cell (column, row), and one cell's distance, from a dump.
    engine::Vec2 TileAt(const Json& dump, int column, int row) const {
        const float step = CellStep();
        return {dump["boardOrigin"][0].get<float>() + step * column,
                dump["boardOrigin"][1].get<float>() - step * row};
    }
    float CellStep() const {
        return 160.0f * engine::CanvasFit::For(width_, height_).scale;
    }

    Json Click(const std::string& button) {
        X(To(ButtonAt(button)) + " click 1");
        return Settle();
    }
    Json ClickTile(const Json& dump, int column, int row) {
        X(To(TileAt(dump, column, row)) + " click 1");
        return Step("frames 2");
    }
    // Presses the tile, drags it half a cell's distance that way in a few frames (well past
    // the threshold, and inside the window from any tile), lets go.
    Json Swipe(const Json& dump, int column, int row, Direction dir) {
        const engine::Vec2 from = TileAt(dump, column, row);
        const float d = CellStep() / 2 * static_cast<float>(rules::StepOf(dir));
        // Screen y grows upward: down the board is down the screen.
        const engine::Vec2 to = rules::ShiftsRow(dir) ? engine::Vec2{from.x + d, from.y}
                                                      : engine::Vec2{from.x, from.y - d};
        X(To(from) + " mousedown 1");
        Step("frames 1");
        X(To({(from.x + to.x) / 2, (from.y + to.y) / 2}));
        Step("frames 1");
        X(To(to));
        Step("frames 1");
        X("mouseup 1");
        return Settle();
    }
    // A key on the real keyboard (xdotool's names: Left, shift+Up, ctrl+z, Return, space).
    Json Key(const std::string& name) {
        X("key " + name);
        return Settle();
    }
    // Keys reach the window under the pointer (no window manager here): park it on the
    // window's edge, over neither a tile nor a button.
    void PointerToTheEdge() {
        X("mousemove --window " + window_ + " 2 " + std::to_string(height_ / 2));
    }

    // From the menu to a board open to play, through the tutorial when it shows.
    Json Play() {
        Step("tap PlayButton\nwait 0.6");
        return Step("frames 1");
    }

    VirtualDisplay display_;
    fs::path dir_;
    std::map<std::string, engine::Vec2> buttons_;
    std::unique_ptr<ChildProcess> game_;
    std::string window_;
    int width_ = 0;
    int height_ = 0;
};

TEST_F(PlaySmokeTest, ATapThenAnotherPressMovesNoLineOfTheTappedTile) {
    SeedLaterLevel();
    Launch();
    Json d = Play();
    ASSERT_EQ(d["state"], "Active") << d;
    struct Then {
        const char* name;
        bool swipe;  // else a click on the pause button
    };
    const Then cases[] = {{"a swipe on another tile", true}, {"a click on Pause", false}};
    for (const Then& c : cases) {
        SCOPED_TRACE(c.name);
        const Board before = BoardOf(d);
        d = ClickTile(d, 1, 2);
        EXPECT_EQ(d["mover"], "idle") << "a tap leaves the mover armed";
        EXPECT_EQ(BoardOf(d), before);
        const int moves = d["moves"].get<int>();
        if (c.swipe) {
            d = Swipe(d, 4, 6, Direction::Down);
            EXPECT_EQ(BoardOf(d), Shifted(before, 4, 6, Direction::Down));
            EXPECT_EQ(d["moves"], moves + 1);
        } else {
            d = Click("PauseButton");
            EXPECT_TRUE(d["panels"]["pause"].get<bool>()) << d;
            EXPECT_EQ(BoardOf(d), before);
            EXPECT_EQ(d["moves"], moves);
            d = Click("PauseCloseButton");
            EXPECT_FALSE(d["panels"]["pause"].get<bool>()) << d;
        }
        EXPECT_EQ(d["mover"], "idle");
    }
}

// Undo and redo by their buttons, clicked by the real mouse, and by their keys.
TEST_F(PlaySmokeTest, UndoAndRedoByButtonsAndKeysTheCounterFollows) {
    SeedLaterLevel();
    Launch();
    Json d = Play();
    ASSERT_EQ(d["state"], "Active") << d;
    const Board b0 = BoardOf(d);
    d = Swipe(d, 2, 3, Direction::Right);
    const Board b1 = BoardOf(d);
    ASSERT_EQ(b1, Shifted(b0, 2, 3, Direction::Right));
    d = Swipe(d, 4, 6, Direction::Up);
    const Board b2 = BoardOf(d);
    ASSERT_EQ(b2, Shifted(b1, 4, 6, Direction::Up));
    ASSERT_EQ(d["moves"], 2);
    ASSERT_EQ(d["undoDepth"], 2);
    ASSERT_EQ(d["redoDepth"], 0);
    PointerToTheEdge();

    struct Case {
        const char* input;  // a button's name, else an xdotool key
        bool click;
        const Board* board;
        int moves;
        int redoDepth;
    };
    const Case cases[] = {
        {"UndoButton", true, &b1, 1, 1},    {"ctrl+z", false, &b0, 0, 2},
        {"ctrl+z", false, &b0, 0, 2},  // nothing left to undo
        {"UndoButton", true, &b0, 0, 2},    {"ctrl+y", false, &b1, 1, 1},
        {"ctrl+shift+z", false, &b2, 2, 0}, {"ctrl+y", false, &b2, 2, 0},  // nothing left to redo
        {"UndoButton", true, &b1, 1, 1},    {"UndoButton", true, &b0, 0, 2},
        {"RedoButton", true, &b1, 1, 1},    {"RedoButton", true, &b2, 2, 0},
        {"RedoButton", true, &b2, 2, 0},  // nothing left to redo
        {"UndoButton", true, &b1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        d = c.click ? Click(c.input) : Key(c.input);
        EXPECT_EQ(d["mover"], "idle");
        EXPECT_EQ(BoardOf(d), *c.board);
        EXPECT_EQ(d["moves"], c.moves);
        EXPECT_EQ(d["undoDepth"], c.moves);
        EXPECT_EQ(d["redoDepth"], c.redoDepth);
    }
    // A new move forgets what was undone.
    d = Swipe(d, 0, 0, Direction::Left);
    EXPECT_EQ(BoardOf(d), Shifted(b1, 0, 0, Direction::Left));
    EXPECT_EQ(d["moves"], 2);
    EXPECT_EQ(d["redoDepth"], 0);
}

TEST_F(PlaySmokeTest, ArrowsMoveTheCursorShiftArrowsItsTilesLine) {
    SeedLaterLevel();
    Launch();
    Json d = Play();
    ASSERT_EQ(d["state"], "Active") << d;
    ASSERT_TRUE(d["cursor"].is_null());
    PointerToTheEdge();
    Board board = BoardOf(d);

    struct Case {
        const char* key;
        std::pair<int, int> cursor;       // after the key
        std::optional<Direction> shifts;  // the line it shifts, through the cursor's cell before
    };
    const Case cases[] = {
        {"Right", {0, 0}, {}},  // the first arrow only shows the cursor
        {"Right", {1, 0}, {}},
        {"Left", {0, 0}, {}},
        {"Left", {5, 0}, {}},  // wraps at the edges
        {"Up", {5, 7}, {}},
        {"Down", {5, 0}, {}},
        {"Down", {5, 1}, {}},
        {"shift+Left", {4, 1}, Direction::Left},  // the cursor goes with its tile
        {"shift+Down", {4, 2}, Direction::Down},
        {"shift+Right", {5, 2}, Direction::Right},
        {"shift+Up", {5, 1}, Direction::Up},
    };
    int moves = 0;
    std::pair<int, int> at{0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        d = Key(c.key);
        if (c.shifts) {
            board = Shifted(board, at.first, at.second, *c.shifts);
            ++moves;
        }
        EXPECT_EQ(CursorOf(d), c.cursor);
        EXPECT_EQ(BoardOf(d), board);
        EXPECT_EQ(d["moves"], moves);
        at = c.cursor;
    }
    // Pointer use hides the cursor again.
    d = ClickTile(d, 2, 2);
    EXPECT_EQ(CursorOf(d), std::nullopt);
    EXPECT_EQ(BoardOf(d), board);
}

TEST_F(PlaySmokeTest, EnterAndSpacePressTheShownPanelsPrimaryButton) {
    Launch();
    Json d = Play();
    ASSERT_EQ(d["state"], "Tutorial") << d;
    PointerToTheEdge();
    struct Case {
        const char* panel;
        const char* key;
        const char* opensWith;  // a key that shows the panel, else it is already shown
    };
    const Case cases[] = {
        {"tutorial", "Return", nullptr},
        {"pause", "space", "Escape"},
        {"pause", "Return", "Escape"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " on the " + c.panel);
        if (c.opensWith != nullptr) {
            d = Key(c.opensWith);
        }
        ASSERT_TRUE(d["panels"][c.panel].get<bool>()) << d;
        d = Key(c.key);
        EXPECT_FALSE(d["panels"][c.panel].get<bool>()) << d;
        EXPECT_EQ(d["state"], "Active");
    }
    EXPECT_EQ(d["prefs"]["tutorial_completed"], 1);

    // The level completed by the solver's drags, then Enter on the level-complete panel: Next.
    std::vector<std::string> letters;
    for (const std::string& row : BoardOf(d)) {
        for (const char ch : row) {
            letters.emplace_back(1, ch);
        }
    }
    std::string drags;
    for (const SolverMove& m :
         Solver::Solve(letters, d["words"].get<std::vector<std::string>>()).moves) {
        drags += "drag " + std::to_string(m.column) + " " + std::to_string(m.row) + " " +
                 DirectionName(m.dir) + "\n";
    }
    d = Step(drags + "wait 1.6");  // the panel shows a second after the win
    ASSERT_EQ(d["state"], "NextAwait") << d;
    ASSERT_TRUE(d["panels"]["levelComplete"].get<bool>()) << d;
    d = Key("Return");
    EXPECT_FALSE(d["panels"]["levelComplete"].get<bool>()) << d;
    EXPECT_EQ(d["level"], 2);
    EXPECT_EQ(d["state"], "Active");
    EXPECT_EQ(d["moves"], 0);
}

TEST_F(PlaySmokeTest, HowToPlayShowsTheTutorialAndGotItReturnsToTheGame) {
    Launch();
    Json d = Play();
    ASSERT_EQ(d["state"], "Tutorial") << d;
    d = Click("GotItButton");
    ASSERT_EQ(d["state"], "Active") << d;
    ASSERT_EQ(d["prefs"]["tutorial_completed"], 1);
    const Board board = BoardOf(d);

    d = Click("PauseButton");
    ASSERT_TRUE(d["panels"]["pause"].get<bool>()) << d;
    d = Click("HowToPlayButton");
    EXPECT_TRUE(d["panels"]["tutorial"].get<bool>()) << d;
    EXPECT_FALSE(d["panels"]["pause"].get<bool>()) << d;
    // The tiles do not react while it shows.
    d = Swipe(d, 2, 7, Direction::Left);
    EXPECT_EQ(BoardOf(d), board);
    EXPECT_EQ(d["moves"], 0);
    EXPECT_TRUE(d["panels"]["tutorial"].get<bool>()) << d;

    d = Click("GotItButton");
    EXPECT_FALSE(d["panels"]["tutorial"].get<bool>()) << d;
    EXPECT_FALSE(d["panels"]["pause"].get<bool>()) << d;
    EXPECT_EQ(d["state"], "Active");
    EXPECT_EQ(d["prefs"]["tutorial_completed"], 1);
    // And the board plays again.
    d = Swipe(d, 2, 7, Direction::Left);
    EXPECT_EQ(BoardOf(d), Shifted(board, 2, 7, Direction::Left));
    EXPECT_EQ(d["moves"], 1);
}

// Par shows once worked out; each hint is asked for by the button (the arrow shows) and taken
// by the key H (the move is made); hints alone finish the first level at par, for three stars.
TEST_F(PlaySmokeTest, HintsByButtonAndKeyFinishTheLevelAtPar) {
    Launch();
    Json d = Play();
    ASSERT_EQ(d["state"], "Tutorial") << d;
    PointerToTheEdge();
    Key("Return");
    d = Step("wait 0.5");
    ASSERT_EQ(d["state"], "Active") << d;
    ASSERT_TRUE(d["par"].is_number()) << d;
    const int par = d["par"].get<int>();
    for (int i = 0; i < 2 * par + 2 && d["state"] == "Active"; ++i) {
        SCOPED_TRACE("hint " + std::to_string(i + 1));
        ASSERT_TRUE(d["hint"].is_object()) << d;
        const Json hint = d["hint"];
        const Board before = BoardOf(d);
        d = Click("HintButton");
        EXPECT_TRUE(d["hintShown"].get<bool>()) << d;
        EXPECT_EQ(BoardOf(d), before);
        PointerToTheEdge();
        d = Key("h");
        const int index = hint["index"].get<int>();
        const std::string way = hint["direction"].get<std::string>();
        const Direction dir = way == "left"    ? Direction::Left
                              : way == "right" ? Direction::Right
                              : way == "up"    ? Direction::Up
                                               : Direction::Down;
        const bool row = hint["kind"] == "row";
        EXPECT_EQ(BoardOf(d), Shifted(before, row ? 0 : index, row ? index : 0, dir));
        EXPECT_EQ(d["moves"], i + 1);
        d = Step("wait 0.5");
    }
    ASSERT_EQ(d["state"], "NextAwait") << d;
    EXPECT_LE(d["moves"].get<int>(), par);
    EXPECT_EQ(d["hintsUsed"], d["moves"]);
    EXPECT_EQ(d["stars"], 3);
    d = Step("wait 1.6");
    EXPECT_TRUE(d["panels"]["levelComplete"].get<bool>()) << d;
}

}  // namespace
}  // namespace wordloop::desktop_test
