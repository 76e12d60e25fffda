/*
 * Checks the description of the screen that lets a front end tell the game in words, at three
 * levels. Hand-made pairs of descriptions go through AnnounceChange to pin down which sentences a
 * change produces and in what order. One description is written as JSON and read back with an
 * independent parser. Last, the assembled game is played on a fixed deal while the front end's
 * current description and its queue of announcements are compared with what a player would see.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AutomationScene.h"
#include "app/CliApp.h"
#include "app/ScreenAnnouncements.h"
#include "app/ScreenDescriptionJson.h"
#include "gameplay/Main.h"
#include "platform/engine/Keys.h"
#include "platform/engine/Log.h"
#include "platform/engine/ScreenDescription.h"
#include "platform/headless/HeadlessHarness.h"

namespace wordloop {
namespace {

using engine::ScreenDescription;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// A level on a board of `rows` (equal-length strings, the top first).
ScreenDescription Board(const std::vector<std::string>& rows,
                        const std::vector<std::pair<std::string, bool>>& words) {
    // Cells are added row by row, so the cell at column x and row y has index y * columns + x.
    // There must be at least one row, since the first gives the column count. The level is always
    // 3, which the expected sentences below rely on.
    ScreenDescription d;
    d.scene = "Game";
    d.level = 3;
    d.rows = static_cast<int32_t>(rows.size());
    d.columns = static_cast<int32_t>(rows.front().size());
    for (int32_t y = 0; y < d.rows; ++y) {
        for (int32_t x = 0; x < d.columns; ++x) {
            d.cells.push_back({std::string(1, rows[y][x]), x, y, false, {}});
        }
    }
    for (const auto& [text, found] : words) {
        d.words.push_back({text, found});
    }
    return d;
}

// One step from before to after, with the exact sentences expected in their order; an empty list
// means that the change must stay silent.
struct AnnounceCase {
    const char* what;
    ScreenDescription before;
    ScreenDescription after;
    std::vector<std::string> said;
};

// Takes its description by value, so the shared start is never altered and each case can state
// just what differs.
ScreenDescription With(ScreenDescription d, const std::function<void(ScreenDescription&)>& f) {
    f(d);
    return d;
}

TEST(ScreenAnnouncements, TellWhatASightedPlayerSeesChange) {
    // DOG is found from the start, so one more found word makes "2 of 4", and losing DOG makes "0
    // of 4".
    const auto words = std::vector<std::pair<std::string, bool>>{
        {"FOX", false}, {"CAT", false}, {"DOG", true}, {"EMU", false}};
    const ScreenDescription start = Board({"ABC", "DEF", "GHI"}, words);
    // Marks further words as found on top of DOG. With words 0 and 3 both sentences say "3 of 4":
    // the count is the final one, not a running one.
    const auto found = [&](std::initializer_list<std::size_t> which) {
        return With(start, [&](ScreenDescription& d) {
            for (const std::size_t i : which) {
                d.words.at(i).found = true;
            }
        });
    };
    // Shifts wrap around: GHI moved right becomes IGH, and the middle column BEH moved down
    // becomes HBE. On three cells one step right equals two steps left, and the expected sentence
    // names the single step. CBA is a reversal that no shift of one line gives, so nothing is
    // said.
    const std::vector<AnnounceCase> cases = {
        {"nothing changed", start, start, {}},
        {"a row toward the right",
         start,
         Board({"ABC", "DEF", "IGH"}, words),
         {"Row 3 moved right"}},
        {"a row toward the left", start, Board({"BCA", "DEF", "GHI"}, words), {"Row 1 moved left"}},
        {"a column down", start, Board({"AHC", "DBF", "GEI"}, words), {"Column 2 moved down"}},
        {"a column up", start, Board({"ABF", "DEI", "GHC"}, words), {"Column 3 moved up"}},
        {"a board no single shift explains", start, Board({"CBA", "DEF", "GHI"}, words), {}},
        {"a word found", start, found({0}), {"FOX found, 2 of 4 words"}},
        {"two words at once",
         start,
         found({0, 3}),
         {"FOX found, 3 of 4 words", "EMU found, 3 of 4 words"}},
        {"a word lost",
         start,
         With(start, [](auto& d) { d.words.at(2).found = false; }),
         {"DOG no longer found, 0 of 4 words"}},
        {"a new level",
         Board({"ABC", "DEF", "GHI"}, {}),
         With(start, [](auto& d) { d.level = 4; }),
         {"Level 4, 4 words"}},
        {"the same level dealt again with new words",
         start,
         Board({"XYZ", "DEF", "GHI"}, {{"OWL", false}}),
         {"Level 3, 1 word"}},
        {"complete",
         start,
         With(found({0, 1, 3}),
              [](auto& d) {
                  // The last words and the completion arrive in one change: the words are told
                  // first, then the completion with its move count.
                  d.complete = true;
                  d.moves = 14;
              }),
         {"FOX found, 4 of 4 words", "CAT found, 4 of 4 words", "EMU found, 4 of 4 words",
          "Level complete in 14 moves"}},
        {"complete in one move",
         start,
         With(start,
              [](auto& d) {
                  d.complete = true;
                  d.moves = 1;
              }),
         {"Level complete in 1 move"}},
        {"the level-complete panel, told of already",
         With(start, [](auto& d) { d.complete = true; }),
         With(start,
              [](auto& d) {
                  // Completion was already set before, so a panel that opens with the same message
                  // must not repeat it.
                  d.complete = true;
                  d.panel = "Level complete";
              }),
         {}},
        {"a panel opening", start, With(start, [](auto& d) { d.panel = "Paused"; }), {"Paused"}},
        {"a panel closing", With(start, [](auto& d) { d.panel = "Paused"; }), start, {}},
        {"a hint shown",
         start,
         With(start, [](auto& d) { d.hint = "Hint: move row 2 left"; }),
         {"Hint: move row 2 left"}},
        {"the menu",
         ScreenDescription{},
         With(ScreenDescription{},
              [](auto& d) {
                  d.scene = "Menu";
                  d.panel = "Settings";
              }),
         {"Settings"}},
    };
    for (const AnnounceCase& c : cases) {
        EXPECT_EQ(AnnounceChange(c.before, c.after), c.said) << c.what;
    }
}

TEST(ScreenDescriptionJson, CarriesEveryFieldWithTextEscaped) {
    ScreenDescription d = Board({"AB"}, {{"AB", true}});
    d.cells.at(1).found = true;
    // 20.5 is exact in binary, so the rectangle can be compared for equality below; the slider's
    // 0.7 is not and is compared as a float.
    d.cells.at(1).rect = {10, 20.5f, 160, 160};
    // A quote, a backslash and a line break each need escaping; the parser would reject the text
    // or return something else if one were missed.
    d.texts = {"Say \"hi\"\\\n"};
    d.controls.push_back({ScreenDescription::Control::Kind::Slider,
                          "MusicSlider",
                          "Music volume",
                          true,
                          0.7f,
                          {1, 2, 3, 4}});
    d.cursor = ScreenDescription::CursorCell{1, 0};
    d.announcements = {"Row 1 moved left"};
    const nlohmann::json j = nlohmann::json::parse(ScreenDescriptionJson(d));
    EXPECT_EQ(j.at("scene"), "Game");
    EXPECT_EQ(j.at("cells").size(), 2u);
    EXPECT_EQ(j.at("cells")[1].at("found"), true);
    EXPECT_EQ(j.at("cells")[1].at("rect"), nlohmann::json({10, 20.5, 160, 160}));
    EXPECT_EQ(j.at("words")[0].at("text"), "AB");
    EXPECT_EQ(j.at("texts")[0], "Say \"hi\"\\\n");
    EXPECT_EQ(j.at("controls")[0].at("kind"), "slider");
    EXPECT_FLOAT_EQ(j.at("controls")[0].at("value").get<float>(), 0.7f);
    EXPECT_EQ(j.at("cursor").at("column"), 1);
    EXPECT_EQ(j.at("announcements")[0], "Row 1 moved left");
    d.cursor.reset();
    // Without a cursor the key stays present with the value null; at would throw if it were left
    // out.
    EXPECT_TRUE(nlohmann::json::parse(ScreenDescriptionJson(d)).at("cursor").is_null());
}

// The whole game, told in words to a front end that asks, on a known first level: FOX reads
// after row 1 moves right, CAT after row 2 does.
class ScreenDescriberTest : public ::testing::Test {
  protected:
    // The deal is fixed and descriptions are switched on before the game is assembled, so both
    // hold from the first frame.
    ScreenDescriberTest() {
        engine::Log::SetEchoToStderr(false);
        Main::SetDealOverrideForTests([](int32_t) {
            std::vector<std::string> letters;
            // 6 + 6 + 36 letters fill a board of 6 columns and 8 rows, from the top row down.
            // Moving OXQQQF right by one wraps the F to the front and gives FOXQQQ; ATQQQC gives
            // CATQQQ in the same way.
            for (const char c : std::string("OXQQQF") + "ATQQQC" + std::string(36, 'Z')) {
                letters.emplace_back(1, c);
            }
            return Main::ForcedDeal{{"FOX", "CAT"}, letters};
        });
        harness.frontEnd().SetDescribesScreen(true);
        AssembleWordloop(harness.engine());
        harness.Frames(2);
    }
    // The override belongs to Main and not to this fixture, so it would otherwise carry over into
    // later tests in the same process.
    ~ScreenDescriberTest() override { Main::SetDealOverrideForTests({}); }

    const ScreenDescription& Seen() { return harness.frontEnd().description(); }

    std::vector<std::string> Labels() {
        std::vector<std::string> labels;
        for (const auto& c : Seen().controls) {
            labels.push_back(c.label);
        }
        return labels;
    }

    // Plays the tap's pointer steps one per frame, so the engine sees each of them in a frame of
    // its own.
    void Press(const std::string& name) {
        engine::SceneObject* object = automation::FindTopmostShown(harness.engine(), name);
        ASSERT_NE(object, nullptr) << name;
        for (const auto& step : automation::TapSteps(harness.engine(), *object)) {
            harness.InjectPointer(step.action, step.screen);
            harness.Frames(1);
        }
    }

    // The name must be one that ParseKeyPress accepts, because the result is dereferenced
    // unchecked. The 40 frames let a shift and the sentences it causes finish before the caller
    // looks.
    void Key(const char* name) {
        harness.InjectKey(*engine::ParseKeyPress(name));
        harness.Frames(40);
    }

    engine::HeadlessHarness harness;
};

TEST_F(ScreenDescriberTest, TheMenuOffersItsButtonsAndTitle) {
    EXPECT_EQ(Seen().scene, "Menu");
    EXPECT_THAT(Labels(), ElementsAre("Play", "Daily", "Stats", "Settings", "Quit"));
    EXPECT_THAT(Seen().texts, Contains("WORDLOOP"));
    EXPECT_TRUE(Seen().cells.empty());
    Press("SettingsButton");
    harness.Frames(30);
    EXPECT_EQ(Seen().panel, "Settings");
    // The settings card lies over the menu's buttons.
    EXPECT_THAT(Labels(),
                ElementsAre("Music volume", "Sound volume", "Look: System", "Reduced motion: Off",
                            "Text size: 100 %", "Long drags: off", "Close settings"));
    // 0.7 is the music volume when nothing has been stored yet.
    EXPECT_FLOAT_EQ(Seen().controls.at(0).value, 0.7f);
    EXPECT_THAT(harness.frontEnd().TakeAnnouncements(), Contains("Settings"));
}

TEST_F(ScreenDescriberTest, ALevelPlayedByKeysIsToldMoveByMove) {
    Press("PlayButton");
    harness.Frames(30);
    EXPECT_EQ(Seen().scene, "Game");
    EXPECT_EQ(Seen().panel, "How to play");
    // Taking the announcements also empties the queue, so each later check sees just what was said
    // since the one before.
    EXPECT_THAT(harness.frontEnd().TakeAnnouncements(),
                ElementsAre("Level 1, 2 words", "How to play"));
    // The pause button is missing from the list while the panel is open and returns once it is
    // closed.
    EXPECT_THAT(Labels(), ElementsAre("Got it"));
    Press("GotItButton");
    harness.Frames(30);
    EXPECT_EQ(Seen().panel, "");
    EXPECT_THAT(Labels(), Contains("Pause"));
    EXPECT_THAT(Labels(), Not(Contains("Got it")));
    ASSERT_EQ(Seen().cells.size(), 48u);
    // Index 5 is the last cell of the top row and index 6 the first cell of the next, which
    // confirms the six columns.
    EXPECT_EQ(Seen().cells.at(5).letter, "F");
    EXPECT_EQ(Seen().cells.at(6).row, 1);
    // The cells lie where the tiles rest, a tile's pitch apart.
    EXPECT_FLOAT_EQ(Seen().cells.at(1).rect.x - Seen().cells.at(0).rect.x, 160.0f);
    EXPECT_FLOAT_EQ(Seen().cells.at(6).rect.y - Seen().cells.at(0).rect.y, 160.0f);
    EXPECT_FALSE(Seen().cursor.has_value());
    // Drops whatever was said so far, so that the exact list after the first move holds nothing
    // else.
    harness.frontEnd().TakeAnnouncements();

    Key("Right");  // shows the cursor on the first cell
    ASSERT_TRUE(Seen().cursor.has_value());
    EXPECT_EQ(*Seen().cursor, (ScreenDescription::CursorCell{0, 0}));
    // Shifts the row that the cursor is in. Rows count from 0 in the description but from 1 in the
    // spoken text.
    Key("Shift+Right");
    EXPECT_THAT(harness.frontEnd().TakeAnnouncements(),
                ElementsAre("Row 1 moved right", "FOX found, 1 of 2 words"));
    // FOX now covers cells 0 to 2; cell 3 holds a Q and must stay unmarked.
    EXPECT_TRUE(Seen().cells.at(0).found);
    EXPECT_FALSE(Seen().cells.at(3).found);
    // Takes the cursor to the second row. Moving it says nothing, or the exact list below would
    // fail.
    Key("Down");
    Key("Shift+Right");
    EXPECT_THAT(
        harness.frontEnd().TakeAnnouncements(),
        ElementsAre("Row 2 moved right", "CAT found, 2 of 2 words", "Level complete in 2 moves"));
    EXPECT_TRUE(Seen().complete);
    // The panel opens some time after the level is complete, so more frames are needed than the
    // key press has already run.
    harness.Frames(90);
    EXPECT_EQ(Seen().panel, "Level complete");
    EXPECT_THAT(Labels(), ElementsAre("Next"));
    // The panel's title stays unspoken because the completion was announced with the last move.
    EXPECT_THAT(harness.frontEnd().TakeAnnouncements(), IsEmpty());
}

TEST_F(ScreenDescriberTest, AHintIsToldAndTheHintButtonOffered) {
    Press("PlayButton");
    harness.Frames(30);
    Press("GotItButton");
    harness.Frames(30);
    Main* main = automation::FindComponentInScene<Main>(harness.engine());
    ASSERT_NE(main, nullptr);
    // Completes the hint search through a test hook, so the test does not depend on how many
    // frames the search takes.
    main->FinishHintSearchForTests();
    harness.Frames(2);
    // Seen returns a reference, so begin and end belong to the same vector. The iterator is used
    // before another frame runs, as that may bring a new description.
    const auto hint = std::find_if(Seen().controls.begin(), Seen().controls.end(),
                                   [](const auto& c) { return c.name == "HintButton"; });
    ASSERT_NE(hint, Seen().controls.end());
    EXPECT_EQ(hint->label, "Hint");
    EXPECT_TRUE(hint->enabled);
    harness.frontEnd().TakeAnnouncements();
    Key("H");
    // Either row moved right finds a word; the best solution starts with one of them.
    EXPECT_THAT(harness.frontEnd().TakeAnnouncements(),
                ElementsAre(::testing::AnyOf("Hint: move row 1 right", "Hint: move row 2 right")));
    // The hint also stays in the description after its announcement has been taken. rfind
    // returning 0 means that the text begins with this prefix.
    EXPECT_EQ(Seen().hint.rfind("Hint: move row ", 0), 0u);
}

TEST_F(ScreenDescriberTest, AnOpenPanelHidesWhatLiesUnderIt) {
    Press("PlayButton");
    harness.Frames(30);
    Press("GotItButton");
    harness.Frames(30);
    Press("PauseButton");
    harness.Frames(30);
    EXPECT_EQ(Seen().panel, "Paused");
    // The list is exact: the panel's own sliders and buttons are offered, and the level's pause
    // and hint buttons are not.
    EXPECT_THAT(Labels(), ElementsAre("Music volume", "Sound volume", "How to play", "Resume",
                                      "Restart", "Menu", "Quit"));
    EXPECT_THAT(Seen().texts, Contains("PAUSED"));
}

}  // namespace
}  // namespace wordloop
