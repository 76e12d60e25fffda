// The desktop game in a real window on a virtual display, played with the real mouse and
// keyboard (X input): a tap then a swipe, undo and redo by the button and by keys, the move
// counter, keyboard play, Enter and Space on the panels, How to play from the pause panel, a
// level finished by hints alone at par, every screen by the keyboard alone, and the daily
// board shared to the clipboard.
// Each step runs frames through the script on standard input and reads the dump.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "DailyWindow.h"
#include "GameWindow.h"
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
            [this] {
                std::vector<std::string> argv{WL_DESKTOP_EXE, "--prefs", Prefs(), "--script", "-"};
                argv.insert(argv.end(), launchArgs_.begin(), launchArgs_.end());
                return argv;
            }(),
            env);
        ASSERT_TRUE(game_->started());
        ASSERT_EQ(Step("frames 5")["scene"], "Menu");
        const GameWindow found = FindGameWindow(display_.name());
        window_ = found.id;
        width_ = found.width;
        height_ = found.height;
        ASSERT_FALSE(window_.empty()) << "the game's window was not found";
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
    std::vector<std::string> launchArgs_;  // after the usual ones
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

TEST_F(PlaySmokeTest, HowToPlayShowsTheTutorialAndGotItReturnsToThePausePanel) {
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
    EXPECT_TRUE(d["panels"]["pause"].get<bool>()) << d;  // back where "?" was pressed
    EXPECT_EQ(d["state"], "Active");
    EXPECT_EQ(d["prefs"]["tutorial_completed"], 1);
    d = Click("PauseCloseButton");
    EXPECT_FALSE(d["panels"]["pause"].get<bool>()) << d;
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

// The keyboard alone, with real X key events: the menu and its settings, the tutorial, a level
// (the cursor, a shift, then hints by H), Next, the pause panel with "?" and Menu, and Play
// again at the same level. The dump names what the focus ring stands on.
TEST_F(PlaySmokeTest, TheMenuSettingsPanelsAndALevelByTheKeyboardAlone) {
    Launch();
    PointerToTheEdge();
    const auto focus = [](const Json& d) {
        return d["focus"].is_null() ? std::string("none") : d["focus"].get<std::string>();
    };
    // Tab until the focus stands on `name`.
    const auto tabTo = [&](const std::string& name) {
        Json d = Json::object({{"focus", nullptr}});
        for (int i = 0; i < 12 && focus(d) != name; ++i) {
            d = Key("Tab");
        }
        EXPECT_EQ(focus(d), name);
        return d;
    };
    struct KeyStep {
        const char* key;  // xdotool's name
        const char* focus;
    };
    const KeyStep menu[] = {
        {"Tab", "PlayButton"},
        {"Down", "SettingsButton"},
        {"Return", "SettingsCloseButton"},
    };
    // The settings' rows, found by Tab wherever they stand, then their keys.
    const KeyStep sliders[] = {
        {"Right", "SoundSlider"},
        {"Up", "MusicSlider"},
        {"Left", "MusicSlider"},
    };
    const KeyStep leave[] = {
        {"space", "PlayButton"},
        {"Return", "GotItButton"},
    };
    Json d;
    const auto keys = [&](const auto& steps) {
        for (const KeyStep& s : steps) {
            d = Key(s.key);
            EXPECT_EQ(focus(d), s.focus) << s.key;
        }
    };
    keys(menu);
    tabTo("SoundSlider");
    keys(sliders);
    tabTo("SettingsCloseButton");
    keys(leave);
    ASSERT_EQ(d["scene"], "Game") << d;
    EXPECT_DOUBLE_EQ(d["prefs"]["sound_value"].get<double>(), 0.75);
    EXPECT_DOUBLE_EQ(d["prefs"]["music_value"].get<double>(), 0.65);
    d = Key("Return");
    ASSERT_EQ(d["state"], "Active") << d;

    // The arrows are the board's: the ring goes, the cursor shows, Shift+arrow shifts.
    d = Key("Right");
    EXPECT_EQ(focus(d), "none");
    EXPECT_EQ(CursorOf(d), (std::pair{0, 0}));
    const Board board = BoardOf(d);
    d = Key("shift+Down");
    EXPECT_EQ(BoardOf(d), Shifted(board, 0, 0, Direction::Down));
    for (int i = 0; i < 40 && d["state"] == "Active"; ++i) {
        Key("h");
        d = Key("h");
    }
    ASSERT_EQ(d["state"], "NextAwait") << d;
    d = Step("wait 1.2");
    ASSERT_TRUE(d["panels"]["levelComplete"].get<bool>()) << d;
    d = Key("Tab");
    EXPECT_EQ(focus(d), "NextButton");
    d = Key("Return");
    ASSERT_EQ(d["level"], 2) << d;

    // The pause panel from the top bar, "?" and back, then Menu.
    tabTo("PauseButton");
    d = Key("Return");
    ASSERT_TRUE(d["panels"]["pause"].get<bool>()) << d;
    EXPECT_EQ(focus(d), "PauseCloseButton");
    tabTo("HowToPlayButton");
    d = Key("space");
    ASSERT_TRUE(d["panels"]["tutorial"].get<bool>()) << d;
    d = Key("Return");
    EXPECT_FALSE(d["panels"]["tutorial"].get<bool>()) << d;
    EXPECT_TRUE(d["panels"]["pause"].get<bool>()) << d;
    tabTo("MenuButton");
    d = Key("Return");
    ASSERT_EQ(d["scene"], "Menu") << d;
    EXPECT_EQ(focus(d), "PlayButton");
    d = Key("Return");
    ASSERT_EQ(d["scene"], "Game") << d;
    EXPECT_EQ(d["level"], 2);
    EXPECT_EQ(d["state"], "Active");
}

// The daily in the window: Daily, the day's board, Share by a real click putting the result on
// the system clipboard (read back by another X client), and the stats.
TEST_F(PlaySmokeTest, TheDailyIsPlayedAndShareFillsTheClipboard) {
    buttons_.merge(DailyButtonCentres());
    SeedLaterLevel();
    launchArgs_ = {"--today", kDailyToday.ToText()};
    Launch();
    Json d = Click("DailyButton");
    ASSERT_TRUE(d.at("panels").at("daily").get<bool>());
    d = Click("DailyDay0");
    ASSERT_EQ(d.at("scene"), "Game");
    EXPECT_EQ(d.at("daily").at("date"), kDailyToday.ToText());
    d = Step(SolvingDrags() + "wait 1.6");
    ASSERT_TRUE(d.at("panels").at("levelComplete").get<bool>()) << d.dump();
    const std::string shareText = d.at("shareText");

    Click("ShareButton");
    // Another client asks for the clipboard while the game runs frames to answer it.
    auto clipboard = std::async(std::launch::async, ReadClipboard, display_.name());
    while (clipboard.wait_for(0ms) != std::future_status::ready) {
        Step("wait 0.1");
    }
    EXPECT_EQ(clipboard.get(), shareText);

    d = Click("NextButton");
    EXPECT_EQ(d.at("scene"), "Menu");
    d = Click("StatsButton");
    EXPECT_TRUE(d.at("panels").at("stats").get<bool>());
    EXPECT_EQ(d.at("stats").at("streak"), 1);
    EXPECT_EQ(d.at("stats").at("levelsCompleted"), kManyWordsLevel - 1);
}

}  // namespace
}  // namespace wordloop::desktop_test
