#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "app/AutomationRunner.h"
#include "app/AutomationScene.h"
#include "app/CliApp.h"
#include "gameplay/Main.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Keys.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ui.h"
#include "platform/headless/HeadlessHarness.h"

namespace wordloop::automation {
namespace {

using Json = nlohmann::json;

// The whole game in this process, driven by scripts; prefs in memory and kept across runs.
class AutomationRunnerTest : public ::testing::Test {
  protected:
    AutomationRunnerTest() {
        engine::Log::SetEchoToStderr(false);
        engine::Log::TakeNewLines();
        AssembleWordloop(harness.engine());
        harness.Start();
    }

    int Run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        std::ostringstream err;
        movesLabels.clear();
        // Asked once per dump: the moment to read the top bar's count as the player sees it.
        ScriptRunner runner(harness, [this] {
            movesLabels.push_back(MovesLabel());
            std::vector<std::string> names;
            const auto& plays = harness.mixer().plays();
            for (; soundsSeen < plays.size(); ++soundsSeen) {
                if (plays[soundsSeen].oneShot) {
                    names.push_back(plays[soundsSeen].clip);
                }
            }
            return names;
        });
        const int code = runner.Run(in, out, err);
        error = err.str();
        dumps.clear();
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) {
            dumps.push_back(Json::parse(line));
        }
        return code;
    }

    // The top bar's move count as shown, "" where there is none (the menu).
    std::string MovesLabel() {
        const engine::SceneObject* value = FindTopmostShown(harness.engine(), "MovesValue");
        const engine::Text* text = value != nullptr ? value->Find<engine::Text>() : nullptr;
        return text != nullptr ? text->text : std::string();
    }

    engine::HeadlessHarness harness;
    std::size_t soundsSeen = 0;
    std::vector<Json> dumps;
    std::vector<std::string> movesLabels;  // at each dump, in order
    std::string error;
};

TEST_F(AutomationRunnerTest, MenuDumpHasEveryFieldWithNullsForTheGameOnly) {
    ASSERT_EQ(Run("frames 3\ndump\n"), kExitOk);
    ASSERT_EQ(dumps.size(), 1u);
    const Json& d = dumps[0];
    EXPECT_EQ(d.at("scene").get<std::string>(), "Menu");
    EXPECT_EQ(d.at("frame").get<double>(), 3);
    EXPECT_NEAR(d.at("time").get<double>(), 3.0 / 60.0, 1e-12);
    for (const char* key : {"state", "level", "words", "labels", "board", "boardOrigin", "solved",
                            "mover", "cursor", "moves", "undoDepth", "redoDepth"}) {
        EXPECT_TRUE(d.at(key).is_null()) << key;
    }
    EXPECT_TRUE(d.at("panels").at("tutorial").is_null());
    EXPECT_TRUE(d.at("panels").at("pause").is_null());
    EXPECT_TRUE(d.at("panels").at("levelComplete").is_null());
    EXPECT_EQ(d.at("panels").at("settings").get<bool>(), false);
    EXPECT_FLOAT_EQ(static_cast<float>(d.at("sliders").at("MusicSlider").get<double>()), 0.7f);
    EXPECT_FLOAT_EQ(static_cast<float>(d.at("sliders").at("SoundSlider").get<double>()), 0.7f);
    EXPECT_FLOAT_EQ(static_cast<float>(d.at("volumes").at("music").get<double>()), 0.7f);
    EXPECT_TRUE(d.at("volumes").at("sound").is_null());
    for (const char* key :
         {"level", "tutorial_completed", "music_value", "sound_value", "interst_counter"}) {
        EXPECT_TRUE(d.at("prefs").at(key).is_null()) << key;
    }
    EXPECT_EQ(d.at("sounds"), Json::array());
    EXPECT_EQ(d.at("ads").at("initialized").get<double>(), 0);
    EXPECT_EQ(d.at("ads").at("shown").get<double>(), 0);
    EXPECT_EQ(d.at("ads").at("showing").get<bool>(), false);
    EXPECT_EQ(d.at("review").at("requests").get<double>(), 0);
    EXPECT_EQ(d.at("review").at("launches").get<double>(), 0);
    EXPECT_EQ(d.at("review").at("showing").get<bool>(), false);
    EXPECT_TRUE(d.at("usedWords").is_array());
    EXPECT_TRUE(d.at("log").is_array());
}

// The log is the dump's one field of free text: whatever a line holds must read back whole.
TEST_F(AutomationRunnerTest, ALogLineReadsBackWhateverItHolds) {
    const std::string line = "cannot open \"C:\\prefs\"\tcode\x01 caf\xc3\xa9";
    engine::Log::Line(line);
    ASSERT_EQ(Run("dump\n"), kExitOk);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_THAT(dumps[0].at("log").get<std::vector<std::string>>(), ::testing::Contains(line));
}

TEST_F(AutomationRunnerTest, SettingsSlidersMoveAsAPlayerWouldDragThem) {
    ASSERT_EQ(Run("frames 1\n"
                  "tap SettingsButton\n"
                  "wait 0.5\n"
                  "slide MusicSlider 0.3\n"
                  "slide SoundSlider 0\n"
                  "dump\n"
                  "slide SoundSlider 1\n"
                  "tap SettingsCloseButton\n"
                  "dump\n"),
              kExitOk)
        << error;
    ASSERT_EQ(dumps.size(), 2u);
    const Json& open = dumps[0];
    EXPECT_TRUE(open.at("panels").at("settings").get<bool>());
    EXPECT_NEAR(open.at("sliders").at("MusicSlider").get<double>(), 0.3, 1e-5);
    EXPECT_NEAR(open.at("prefs").at("music_value").get<double>(), 0.3, 1e-5);
    EXPECT_NEAR(open.at("volumes").at("music").get<double>(), 0.3, 1e-5);
    EXPECT_EQ(open.at("sliders").at("SoundSlider").get<double>(), 0.0);
    EXPECT_EQ(open.at("prefs").at("sound_value").get<double>(), 0.0);
    const Json& closed = dumps[1];
    EXPECT_FALSE(closed.at("panels").at("settings").get<bool>());
    EXPECT_EQ(closed.at("prefs").at("sound_value").get<double>(), 1.0);
}

TEST_F(AutomationRunnerTest, WaitRunsWholeSecondsOfGameTime) {
    ASSERT_EQ(Run("wait 1\ndump\nwait 0\ndump\nwait 0.01\ndump\n"), kExitOk);
    EXPECT_EQ(dumps[0].at("frame").get<double>(), 60);
    EXPECT_EQ(dumps[1].at("frame").get<double>(), 60);
    EXPECT_EQ(dumps[2].at("frame").get<double>(), 61);
}

TEST_F(AutomationRunnerTest, ABadLineStopsTheRunAndNamesItsLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"frames 1\n\n# note\nhop\ndump\n", "line 4: unknown command 'hop'\n"},
        {"frames 1\ntap NoSuchThing\ndump\n", "line 2: no shown object named 'NoSuchThing'\n"},
        // Hidden by its panel: a player could not press it.
        {"frames 1\ntap SettingsCloseButton\n",
         "line 2: no shown object named "
         "'SettingsCloseButton'\n"},
        {"frames 1\nslide MusicSlider 0.5\n", "line 2: no shown slider named 'MusicSlider'\n"},
        {"tap SettingsButton\nwait 1\nslide PlayButton 0.5\n",
         "line 3: no shown slider named 'PlayButton'\n"},
        {"frames 1\ndrag 0 0 left\n", "line 2: there is no board in this scene\n"},
        {"frames 1\nframes 1\nkey PageUp\ndump\n",
         "line 3: 'PageUp' is not a key (Left, Right, Up, Down, Enter, Space, Escape, Tab, Z, Y "
         "or H, after any of Shift+ and Ctrl+)\n"},
        {"frames 1\nscreenshot menu.png\ndump\n",
         "line 2: screenshots need the desktop front end (run without --headless)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(Run(c.script), kExitBadLine);
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(dumps.empty());  // the dump after the bad line never ran
    }
}

// Where the front end draws but cannot take the picture (an unwritable file), its reason is
// the bad line's.
TEST_F(AutomationRunnerTest, AScreenshotTheFrontEndCannotTakeIsABadLine) {
    std::istringstream in("frames 1\nscreenshot /nonexistent/menu.png\ndump\n");
    std::ostringstream out;
    std::ostringstream err;
    ScriptRunner runner(harness, {}, ScriptRunner::Screenshots::Available);
    EXPECT_EQ(runner.Run(in, out, err), kExitBadLine);
    EXPECT_EQ(err.str(), "line 2: the headless front end draws no pixels\n");
    EXPECT_EQ(out.str(), "");
}

TEST_F(AutomationRunnerTest, ABadLineLosesNothingAlreadyStored) {
    EXPECT_EQ(Run("tap SettingsButton\nwait 1\nslide MusicSlider 0.25\ndump\nbogus\nslide "
                  "MusicSlider 0.9\n"),
              kExitBadLine);
    ASSERT_EQ(dumps.size(), 1u);  // printed before the bad line
    EXPECT_EQ(error, "line 5: unknown command 'bogus'\n");
    const auto stored = harness.engine().prefs().Get("music_value");
    ASSERT_TRUE(stored.has_value());
    EXPECT_NEAR(std::get<float>(*stored), 0.25f, 1e-5f);
}

TEST_F(AutomationRunnerTest, TheQuitButtonEndsTheRunWithSuccess) {
    EXPECT_EQ(Run("frames 1\ntap QuitButton\nthis line is never read\n"), kExitOk);
    EXPECT_EQ(error, "");
    EXPECT_FALSE(harness.running());
}

TEST_F(AutomationRunnerTest, QuitAndTheEndOfInputStop) {
    EXPECT_EQ(Run("frames 2\nquit\nframes 100\ndump\n"), kExitOk);
    EXPECT_TRUE(dumps.empty());
    EXPECT_EQ(Run("frames 2\ndump"), kExitOk);  // a last line without its newline runs too
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0].at("frame").get<double>(), 4);
}

TEST_F(AutomationRunnerTest, PressMoveAndReleaseRunOneFrameEach) {
    // Press and release on the Play button by coordinates: the game scene opens.
    ASSERT_EQ(Run("frames 1\ndump\n"), kExitOk);
    ASSERT_EQ(Run("press 540 1000\nmove 541 1001\nrelease\ndump\nframes 1\ndump\n"), kExitOk)
        << error;
    EXPECT_EQ(dumps[0].at("frame").get<double>(), 4);
    EXPECT_EQ(dumps[1].at("scene").get<std::string>(), "Game");
}

// Takes every key press, noting the frame it arrived in.
class KeyProbe : public engine::Component, public engine::KeyTarget {
  public:
    bool OnKey(const engine::KeyPress& press) override {
        presses.push_back(press);
        frames.push_back(engine::Clock::frameNumber());
        return true;
    }
    std::vector<engine::KeyPress> presses;
    std::vector<int64_t> frames;
};

TEST_F(AutomationRunnerTest, KeyHandsThePressToTheGamesKeysAndRunsOneFrame) {
    ASSERT_EQ(Run("frames 1\n"), kExitOk);
    auto& probe = harness.engine().scene().CreateObject("KeyProbe").Add<KeyProbe>();
    ASSERT_EQ(Run("frames 1\nkey Shift+Up\nkey Ctrl+Z\ndump\nkey Enter\n"), kExitOk) << error;
    using engine::Key;
    const std::vector<engine::KeyPress> expected{
        {Key::Up, true, false}, {Key::Z, false, true}, {Key::Enter, false, false}};
    EXPECT_EQ(probe.presses, expected);
    EXPECT_EQ(probe.frames, (std::vector<int64_t>{3, 4, 5}));
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0].at("frame").get<double>(), 4);
}

// Escape as a script presses it takes the keyboard's path to the game's own rule for it.
TEST_F(AutomationRunnerTest, KeyEscapeOpensAndClosesThePausePanel) {
    ASSERT_EQ(Run("tap PlayButton\nwait 0.5\ntap GotItButton\nwait 0.5\nkey Escape\nwait "
                  "0.5\ndump\nkey Escape\nwait 0.5\ndump\n"),
              kExitOk)
        << error;
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_TRUE(dumps[0].at("panels").at("pause").get<bool>());
    EXPECT_FALSE(dumps[1].at("panels").at("pause").get<bool>());
}

// The dump's board origin and the 160 px cell pitch are enough to press any tile by
// coordinates: a drag down from cell (2, 3) moves column 2 down by one.
TEST_F(AutomationRunnerTest, BoardOriginLocatesTheCells) {
    ASSERT_EQ(Run("tap PlayButton\nframes 2\ntap GotItButton\nwait 0.5\ndump\n"), kExitOk) << error;
    const Json before = dumps.at(0);
    ASSERT_EQ(before.at("state").get<std::string>(), "Active");
    const double x = before.at("boardOrigin").at(0).get<double>() + 2 * 160;
    const double y = before.at("boardOrigin").at(1).get<double>() - 3 * 160;
    std::ostringstream script;
    script << "press " << x << ' ' << y << '\n';
    for (int i = 1; i <= 4; ++i) {
        script << "move " << x << ' ' << y - 15 * i << '\n';
    }
    script << "release\nframes 120\ndump\n";
    ASSERT_EQ(Run(script.str()), kExitOk) << error;
    std::string column;
    std::string after;
    for (std::size_t row = 0; row < 8; ++row) {
        column += before.at("board").at(row).get<std::string>().at(2);
        after += dumps.at(0).at("board").at(row).get<std::string>().at(2);
    }
    EXPECT_EQ(after, column.back() + column.substr(0, 7));
    // The shift may happen to complete the level ("win" then follows).
    ASSERT_FALSE(dumps.at(0).at("sounds").empty());
    EXPECT_EQ(dumps.at(0).at("sounds").at(0).get<std::string>(), "slide");
}

// Directions are as seen on screen: up is toward row 0, left toward column 0. Each case plays
// its own fresh game, so a shift that happens to complete the level disturbs no other case.
struct DragCase {
    const char* direction;
    bool alongRow;     // left and right shift row 3, up and down column 2
    bool towardStart;  // left and up: every letter moves one cell toward index 0
};

class DragDirectionTest : public AutomationRunnerTest,
                          public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragDirectionTest, ShiftsTheLineOfTheDraggedTileAsSeenOnScreen) {
    const DragCase& c = GetParam();
    ASSERT_EQ(Run("tap PlayButton\nframes 2\ntap GotItButton\nwait 0.5\ndump\n"), kExitOk) << error;
    const Json before = dumps.at(0);
    ASSERT_EQ(Run(std::string("drag 2 3 ") + c.direction + "\ndump\n"), kExitOk) << error;
    const Json& after = dumps.at(0);
    EXPECT_EQ(after.at("mover").get<std::string>(), "idle");

    std::vector<std::string> expected = before.at("board").get<std::vector<std::string>>();
    std::string line;
    for (std::size_t i = 0; i < (c.alongRow ? 6u : 8u); ++i) {
        line += c.alongRow ? expected.at(3).at(i) : expected.at(i).at(2);
    }
    line = c.towardStart ? line.substr(1) + line.front()
                         : line.back() + line.substr(0, line.size() - 1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        (c.alongRow ? expected.at(3).at(i) : expected.at(i).at(2)) = line[i];
    }
    EXPECT_EQ(after.at("board").get<std::vector<std::string>>(), expected);
}

INSTANTIATE_TEST_SUITE_P(EveryDirection, DragDirectionTest,
                         ::testing::Values(DragCase{"left", true, true},
                                           DragCase{"right", true, false},
                                           DragCase{"up", false, true},
                                           DragCase{"down", false, false}),
                         [](const ::testing::TestParamInfo<DragCase>& info) {
                             return std::string(info.param.direction);
                         });

TEST_F(AutomationRunnerTest, ADragOffTheBoardIsABadLine) {
    EXPECT_EQ(Run("tap PlayButton\nframes 2\ndrag 6 0 left\ndump\n"), kExitBadLine);
    EXPECT_EQ(error, "line 3: no cell (6, 0) on the board\n");
    EXPECT_TRUE(dumps.empty());
}

// The fourth restart brings the house advertisement: it covers the game, takes every press,
// closes only after two seconds, and leaves the game as it was.
TEST_F(AutomationRunnerTest, EveryFourthRestartShowsTheHouseInterstitial) {
    std::string script = "tap PlayButton\nframes 2\ntap GotItButton\nwait 0.5\n";
    for (int i = 0; i < 4; ++i) {
        script += "tap PauseButton\nwait 0.5\ntap RestartButton\nwait 0.5\n";
    }
    script += "dump\ntap PauseButton\ntap InterstitialCloseButton\nwait 0.5\ndump\n";
    script += "wait 2\ntap InterstitialCloseButton\nwait 0.5\ndump\n";
    ASSERT_EQ(Run(script), kExitOk) << error;
    ASSERT_EQ(dumps.size(), 3u);

    const Json& shown = dumps[0];
    EXPECT_EQ(shown.at("ads").at("shown").get<double>(), 1);
    EXPECT_TRUE(shown.at("ads").at("showing").get<bool>());
    EXPECT_EQ(shown.at("prefs").at("interst_counter").get<double>(), 0);
    EXPECT_EQ(shown.at("state").get<std::string>(), "Active");

    const Json& early = dumps[1];
    EXPECT_TRUE(early.at("ads").at("showing").get<bool>());
    EXPECT_FALSE(early.at("panels").at("pause").get<bool>());  // the press went to the card

    const Json& closed = dumps[2];
    EXPECT_FALSE(closed.at("ads").at("showing").get<bool>());
    EXPECT_EQ(closed.at("state").get<std::string>(), "Active");
    EXPECT_EQ(closed.at("level").get<double>(), 1);
    EXPECT_EQ(closed.at("board").get<std::vector<std::string>>(),
              shown.at("board").get<std::vector<std::string>>());
    EXPECT_FALSE(closed.at("panels").at("tutorial").get<bool>());  // removed 5 s after "Got it"
}

// A forced board: CAT reads once row 0 moves right; every other cell is a Z.
class ForcedBoardTest : public AutomationRunnerTest {
  protected:
    ForcedBoardTest() {
        Main::SetDealOverrideForTests([](int32_t) -> std::optional<Main::ForcedDeal> {
            std::vector<std::string> letters(48, "Z");
            letters[0] = "A";
            letters[1] = "T";
            letters[5] = "C";
            return Main::ForcedDeal{{"CAT"}, letters};
        });
    }
    ~ForcedBoardTest() override { Main::SetDealOverrideForTests({}); }
};

// The undo button is there to tap by name; the dump follows the moves, both move lists and the
// keyboard's cursor.
TEST_F(ForcedBoardTest, TheDumpCountsMovesUndoAndRedoAndShowsTheCursor) {
    ASSERT_EQ(Run("tap PlayButton\nframes 2\ntap GotItButton\nwait 0.5\ndump\n"
                  "drag 2 3 down\ndrag 4 1 left\ndump\ntap UndoButton\nwait 0.5\ndump\n"),
              kExitOk)
        << error;
    ASSERT_EQ(dumps.size(), 3u);
    struct Expected {
        int moves;
        int undo;
        int redo;
    };
    const Expected expected[] = {{0, 0, 0}, {2, 2, 0}, {1, 1, 1}};
    for (std::size_t i = 0; i < dumps.size(); ++i) {
        EXPECT_EQ(dumps[i].at("moves").get<int>(), expected[i].moves) << i;
        EXPECT_EQ(movesLabels.at(i), std::to_string(expected[i].moves)) << i;
        EXPECT_EQ(dumps[i].at("undoDepth").get<int>(), expected[i].undo) << i;
        EXPECT_EQ(dumps[i].at("redoDepth").get<int>(), expected[i].redo) << i;
        EXPECT_TRUE(dumps[i].at("cursor").is_null()) << i;
    }
    EXPECT_EQ(dumps[2].at("sounds"), Json::array({"slide"}));

    ASSERT_EQ(Run("key Right\nkey Down\ndump\ntap PauseButton\ndump\n"), kExitOk) << error;
    EXPECT_EQ(dumps[0].at("cursor"), (Json{{"column", 0}, {"row", 1}}));  // shown, then moved
    EXPECT_TRUE(dumps[1].at("cursor").is_null());                         // hidden by the press
}

// Par and the hint come in the background; under a script at the same frame on every machine.
// The hint button by tap and key H: show, then the move, which completes the level.
TEST_F(ForcedBoardTest, TheDumpTellsParTheHintAndTheHintsUsed) {
    ASSERT_EQ(Run("tap PlayButton\nframes 2\ntap GotItButton\nwait 0.5\ndump\ntap HintButton\n"
                  "frames 1\ndump\nkey H\nwait 2\ndump\n"),
              kExitOk)
        << error;
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0].at("par"), 1);
    EXPECT_EQ(dumps[0].at("hint"), (Json{{"kind", "row"}, {"index", 0}, {"direction", "right"}}));
    EXPECT_EQ(dumps[0].at("hintShown"), false);
    EXPECT_EQ(dumps[0].at("hintsUsed"), 0);
    EXPECT_TRUE(dumps[0].at("stars").is_null());

    EXPECT_EQ(dumps[1].at("hintShown"), true);
    EXPECT_EQ(dumps[1].at("hintsUsed"), 1);
    EXPECT_EQ(dumps[1].at("moves"), 0);

    EXPECT_EQ(dumps[2].at("state"), "NextAwait");
    EXPECT_EQ(dumps[2].at("moves"), 1);
    EXPECT_EQ(dumps[2].at("stars"), 3);
    EXPECT_TRUE(dumps[2].at("hint").is_null());
    EXPECT_EQ(dumps[2].at("par"), 1);
}

// Enter and Space on a card of the local services press its close button: the house card's
// only once it can close, the review card's at once.
TEST_F(ForcedBoardTest, EnterAndSpaceCloseTheCards) {
    struct Case {
        const char* name;
        const char* key;
        std::string toCard;  // from the game's first frame to the card
        bool waitsTwoSeconds;
        const char* service;
    };
    std::string restarts;
    for (int i = 0; i < 4; ++i) {
        restarts += "tap PauseButton\nwait 0.5\ntap RestartButton\nwait 0.5\n";
    }
    const Case cases[] = {
        {"HouseCard", "Enter", restarts, true, "ads"},
        {"HouseCardBySpace", "Space", restarts, true, "ads"},
        {"ReviewCard", "Enter", "drag 0 0 right\nwait 1.5\ntap NextButton\nframes 2\n", false,
         "review"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness.engine().prefs().SetInt("level", 13);
        harness.engine().prefs().SetInt("tutorial_completed", 1);
        harness.engine().LoadScene("Game");
        ASSERT_EQ(Run("frames 2\n" + c.toCard + "dump\n"), kExitOk) << error;
        ASSERT_TRUE(dumps[0].at(c.service).at("showing").get<bool>());
        const Json before = dumps[0];
        const std::string key = std::string("key ") + c.key + "\n";
        ASSERT_EQ(Run(key + "dump\n"), kExitOk) << error;
        EXPECT_EQ(dumps[0].at(c.service).at("showing").get<bool>(), c.waitsTwoSeconds);
        if (c.waitsTwoSeconds) {
            ASSERT_EQ(Run("wait 2\n" + key + "dump\n"), kExitOk) << error;
            EXPECT_FALSE(dumps[0].at(c.service).at("showing").get<bool>());
        }
        // Nothing under the card took the key.
        EXPECT_EQ(dumps[0].at("panels"), before.at("panels"));
        EXPECT_EQ(dumps[0].at("board"), before.at("board"));
        EXPECT_EQ(dumps[0].at("state").get<std::string>(), "Active");
    }
}

}  // namespace
}  // namespace wordloop::automation

namespace wordloop::automation {
namespace {

// The whole game by keyboard alone, as a script presses the keys: the menu, its settings, the
// tutorial, a level (by hints), the level-complete panel, the pause panel with "?" and Menu, and
// Play again at the same level. The dump names what the focus ring stands on.
class KeyboardAloneTest : public AutomationRunnerTest {
  protected:
    // Presses the key, lets panels slide, returns the dump.
    Json Key(const std::string& name) {
        EXPECT_EQ(Run("key " + name + "\nwait 0.4\ndump\n"), kExitOk) << name << ": " << error;
        return dumps.empty() ? Json::object() : dumps.back();
    }
    // Tab until the focus stands on `name`; fails after a full round.
    Json TabTo(const std::string& name) {
        Json d;
        for (int i = 0; i < 12; ++i) {
            d = Key("Tab");
            if (d.at("focus") == name) {
                return d;
            }
        }
        ADD_FAILURE() << "Tab never reached " << name << ": " << d;
        return d;
    }
    // The ring is drawn around what the dump says is focused.
    void ExpectRingOn(const std::string& name) {
        const engine::SceneObject* ring = FindTopmostShown(harness.engine(), "FocusRing");
        const engine::SceneObject* focused = FindTopmostShown(harness.engine(), name);
        ASSERT_NE(ring, nullptr) << name;
        ASSERT_NE(focused, nullptr) << name;
        const engine::Vec2 a = ring->transform().WorldGeometry().center;
        const engine::Vec2 b = focused->transform().WorldGeometry().center;
        EXPECT_NEAR(a.x, b.x, 0.5) << name;
        EXPECT_NEAR(a.y, b.y, 0.5) << name;
        EXPECT_GT(ring->transform().WorldGeometry().size.x,
                  focused->transform().WorldGeometry().size.x);
    }
};

TEST_F(KeyboardAloneTest, MenuSettingsTutorialALevelPauseAndBackToTheMenu) {
    ASSERT_EQ(Run("frames 2\ndump\n"), kExitOk) << error;
    EXPECT_TRUE(dumps.at(0).at("focus").is_null());

    // The menu: the first key shows the ring on Play; the arrows go down the column and wrap.
    struct Step {
        const char* key;
        const char* focus;
    };
    for (const Step& s :
         {Step{"Down", "PlayButton"}, Step{"Down", "SettingsButton"}, Step{"Down", "QuitButton"},
          Step{"Down", "DailyButton"}, Step{"Down", "StatsButton"}, Step{"Down", "PlayButton"},
          Step{"Up", "StatsButton"}, Step{"Shift+Tab", "DailyButton"},
          Step{"Shift+Tab", "QuitButton"}, Step{"Shift+Tab", "SettingsButton"}}) {
        EXPECT_EQ(Key(s.key).at("focus"), s.focus) << s.key;
    }
    ExpectRingOn("SettingsButton");

    // Settings: the panel's own buttons and sliders only, starting on its Close.
    Json d = Key("Enter");
    EXPECT_TRUE(d.at("panels").at("settings").get<bool>());
    EXPECT_EQ(d.at("focus"), "SettingsCloseButton");
    ExpectRingOn("SettingsCloseButton");
    d = TabTo("MusicSlider");
    d = Key("Right");
    EXPECT_EQ(d.at("focus"), "MusicSlider");
    EXPECT_DOUBLE_EQ(d.at("sliders").at("MusicSlider").get<double>(), 0.75);
    EXPECT_DOUBLE_EQ(d.at("prefs").at("music_value").get<double>(), 0.75);
    EXPECT_EQ(Key("Down").at("focus"), "SoundSlider");
    d = Key("Left");
    EXPECT_DOUBLE_EQ(d.at("prefs").at("sound_value").get<double>(), 0.65);
    EXPECT_EQ(TabTo("SettingsCloseButton").at("focus"), "SettingsCloseButton");
    d = Key("Space");
    EXPECT_FALSE(d.at("panels").at("settings").get<bool>());
    EXPECT_EQ(d.at("focus"), "PlayButton");

    // Play, then the tutorial's "Got it".
    d = Key("Enter");
    ASSERT_EQ(d.at("scene"), "Game");
    EXPECT_EQ(d.at("focus"), "GotItButton");
    d = Key("Enter");
    ASSERT_EQ(d.at("state"), "Active");

    // The level by hints (H shows, H again makes the move), the board's cursor by the arrows.
    d = Key("Right");
    EXPECT_TRUE(d.at("focus").is_null()) << "the arrows are the board's in play";
    EXPECT_EQ(d.at("cursor"), Json::parse(R"({"column":0,"row":0})"));
    for (int i = 0; i < 40 && d.at("state") == "Active"; ++i) {
        Key("H");
        d = Key("H");
    }
    ASSERT_EQ(d.at("state"), "NextAwait") << d;
    ASSERT_EQ(Run("wait 1.2\n"), kExitOk);  // the level-complete panel comes a second later
    d = Key("Tab");
    ASSERT_TRUE(d.at("panels").at("levelComplete").get<bool>());
    EXPECT_EQ(d.at("focus"), "NextButton");
    d = Key("Enter");
    ASSERT_EQ(d.at("level"), 2);
    EXPECT_EQ(d.at("state"), "Active");

    // The top bar's buttons by Tab, in reading order; Enter on Pause opens the pause panel.
    d = TabTo("PauseButton");
    d = Key("Enter");
    ASSERT_TRUE(d.at("panels").at("pause").get<bool>());
    EXPECT_EQ(d.at("focus"), "PauseCloseButton");
    std::vector<std::string> round;
    for (int i = 0; i < 7; ++i) {
        round.push_back(Key("Tab").at("focus").get<std::string>());
    }
    EXPECT_EQ(round, (std::vector<std::string>{"RestartButton", "MenuButton", "QuitButton",
                                               "HowToPlayButton", "MusicSlider", "SoundSlider",
                                               "PauseCloseButton"}));
    // "?", then "Got it" back to the pause panel.
    d = TabTo("HowToPlayButton");
    d = Key("Enter");
    ASSERT_TRUE(d.at("panels").at("tutorial").get<bool>());
    EXPECT_EQ(d.at("focus"), "GotItButton");
    d = Key("Enter");
    EXPECT_FALSE(d.at("panels").at("tutorial").get<bool>());
    EXPECT_TRUE(d.at("panels").at("pause").get<bool>());
    EXPECT_EQ(d.at("focus"), "PauseCloseButton");

    // Menu, and Play goes on at the same level.
    d = TabTo("MenuButton");
    d = Key("Enter");
    ASSERT_EQ(d.at("scene"), "Menu");
    EXPECT_EQ(d.at("focus"), "PlayButton");
    EXPECT_EQ(d.at("prefs").at("level"), 2);
    EXPECT_EQ(harness.engine().FindAll("_SoundTheme").size(), 1u) << "one music, still";
    d = Key("Enter");
    ASSERT_EQ(d.at("scene"), "Game");
    EXPECT_EQ(d.at("level"), 2);
    EXPECT_EQ(d.at("state"), "Active");
    // And the board plays as before.
    ASSERT_EQ(Run("wait 0.6\n"), kExitOk);
    Key("H");
    d = Key("H");
    EXPECT_EQ(d.at("moves"), 1) << d;

    // A pointer press hides the ring.
    d = TabTo("PauseButton");
    ASSERT_EQ(Run("press 20 20\nrelease\ndump\n"), kExitOk);
    EXPECT_TRUE(dumps.back().at("focus").is_null());
}

// Enter with no ring presses the screen's primary button: Play on the menu.
TEST_F(KeyboardAloneTest, EnterOnTheMenuPlays) {
    ASSERT_EQ(Run("frames 2\nkey Enter\nwait 0.4\ndump\n"), kExitOk) << error;
    EXPECT_EQ(dumps.back().at("scene"), "Game");
    EXPECT_TRUE(dumps.back().at("focus").is_null());
}

}  // namespace
}  // namespace wordloop::automation
