/*
 * Checks the parser that turns one line of an automation script into a skip, a command or an error
 * with a reason. ParseLine returns a variant, and the tests look at which alternative it holds
 * before reading the values inside. Lines that should succeed go through MustParse, which turns a
 * parse error into a test failure; malformed lines are parsed directly so that the wording of the
 * reason can be compared. Nothing is executed here, so a command can parse well and still name an
 * object or a cell that does not exist.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "app/AutomationScript.h"

namespace wordloop::automation {
namespace {

TEST(AutomationScript, BlankLinesAndCommentsAreSkipped) {
    // The lone carriage return is what a blank line of a CRLF file leaves once it is split at the
    // newline, so it has to count as blank too.
    for (const char* line : {"", "   ", "\t", "# a comment", "   # indented comment", "\r"}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(std::holds_alternative<Skip>(ParseLine(line)));
    }
}

// Returns a value, so it cannot use the ASSERT macros, which need a void function; it records the
// failure and hands back a QuitCommand as a filler. A caller that then asks for another command
// type gets std::bad_variant_access, which ends that test. For the line "quit" the filler would
// match, and only the recorded failure shows the error.
Command MustParse(const std::string& line) {
    const ParsedLine parsed = ParseLine(line);
    if (const auto* e = std::get_if<ParseError>(&parsed)) {
        ADD_FAILURE() << line << ": " << e->reason;
        return QuitCommand{};
    }
    // Throws if the line was parsed as a Skip, so a command mistaken for a blank line or a comment
    // fails as well.
    return std::get<Command>(parsed);
}

TEST(AutomationScript, WellFormedCommands) {
    // Zero is the lowest count accepted; -1 is refused in the malformed cases below.
    EXPECT_EQ(std::get<FramesCommand>(MustParse("frames 0")).count, 0);
    EXPECT_EQ(std::get<FramesCommand>(MustParse("  frames   120  ")).count, 120);
    EXPECT_DOUBLE_EQ(std::get<WaitCommand>(MustParse("wait 1.5")).seconds, 1.5);
    EXPECT_DOUBLE_EQ(std::get<WaitCommand>(MustParse("wait 2")).seconds, 2.0);
    const auto press = std::get<PressCommand>(MustParse("press 540 960.5"));
    // Exact comparison works because 540 and 960.5 have exact float representations.
    EXPECT_EQ(press.position, (engine::Vec2{540.0f, 960.5f}));
    const auto move = std::get<MoveCommand>(MustParse("move -10 2000"));
    EXPECT_EQ(move.position, (engine::Vec2{-10.0f, 2000.0f}));
    EXPECT_TRUE(std::holds_alternative<ReleaseCommand>(MustParse("release")));
    // The trailing carriage return must not count as an argument, since dump takes none and would
    // otherwise be refused.
    EXPECT_TRUE(std::holds_alternative<DumpCommand>(MustParse("dump\r")));
    EXPECT_TRUE(std::holds_alternative<QuitCommand>(MustParse("quit")));
    EXPECT_EQ(std::get<TapCommand>(MustParse("tap PlayButton")).name, "PlayButton");
    // Object names may hold spaces.
    EXPECT_EQ(std::get<TapCommand>(MustParse("tap Piece [0, 1]")).name, "Piece [0, 1]");
    // The column comes before the row: "drag 5 7 up" is column 5, row 7.
    const auto drag = std::get<DragCommand>(MustParse("drag 5 7 up"));
    EXPECT_EQ(drag.column, 5);
    EXPECT_EQ(drag.row, 7);
    EXPECT_EQ(drag.direction, Direction::Up);
    // Cells outside the board parse; whether a tile stands there is checked when it runs.
    EXPECT_EQ(std::get<DragCommand>(MustParse("drag -1 9 left")).column, -1);
    const auto slide = std::get<SlideCommand>(MustParse("slide MusicSlider 0.25"));
    EXPECT_EQ(slide.name, "MusicSlider");
    EXPECT_FLOAT_EQ(slide.value, 0.25f);
    EXPECT_FLOAT_EQ(std::get<SlideCommand>(MustParse("slide SoundSlider 1")).value, 1.0f);
    // The file name is the rest of the line and may hold spaces.
    EXPECT_EQ(std::get<ScreenshotCommand>(MustParse("screenshot /tmp/my shots/menu.png ")).path,
              "/tmp/my shots/menu.png");
}

TEST(AutomationScript, KeyNamesTheEnginesPresses) {
    using engine::Key;
    using engine::KeyPress;
    // The two flags in each expected press are Shift first, then Ctrl or Cmd, which share one
    // flag: "Ctrl+Z" and "Cmd+Z" both give {Z, false, true}.
    struct Case {
        const char* line;
        KeyPress press;
    };
    // Modifiers may come in either order, and "shift+down" shows that lower case is accepted here,
    // unlike in command names and drag directions.
    const Case cases[] = {
        {"key Left", {Key::Left, false, false}},    {"key Right", {Key::Right, false, false}},
        {"key Shift+Up", {Key::Up, true, false}},   {"key shift+down", {Key::Down, true, false}},
        {"key Ctrl+Z", {Key::Z, false, true}},      {"key Cmd+Z", {Key::Z, false, true}},
        {"key Ctrl+Shift+Z", {Key::Z, true, true}}, {"key Shift+Ctrl+Z", {Key::Z, true, true}},
        {"key Ctrl+Y", {Key::Y, false, true}},      {"  key   Enter ", {Key::Enter, false, false}},
        {"key Space", {Key::Space, false, false}},  {"key Escape", {Key::Escape, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(std::get<KeyCommand>(MustParse(c.line)).press, c.press);
    }
}

TEST(AutomationScript, MalformedLinesSayWhy) {
    // reasonHas is only a part of the expected reason, so the rest of a message may change without
    // breaking the case.
    struct Case {
        const char* line;
        const char* reasonHas;
    };
    // Several rows sit just past a limit: the twenty-digit frame count is too large for a 64-bit
    // integer, and the drag row 99999999999 is too large for a 32-bit one. "nan", "inf" and "1e3"
    // are forms that the standard conversion functions would accept, so they pin down the narrower
    // number format of the script.
    const Case cases[] = {
        {"jump 3", "unknown command 'jump'"},
        {"Frames 3", "unknown command 'Frames'"},
        {"frames", "frames takes one whole number"},
        {"frames 1 2", "frames takes one whole number"},
        {"frames -1", "'-1' is not a whole number of 0 or more"},
        {"frames 1.5", "'1.5' is not a whole number"},
        {"frames ten", "'ten' is not a whole number"},
        {"frames 99999999999999999999", "is not a whole number"},
        {"wait", "wait takes one number of seconds"},
        {"wait -0.5", "'-0.5' is not a number of seconds"},
        {"wait nan", "'nan' is not a number"},
        {"wait 1e3", "'1e3' is not a number"},
        {"press 10", "press takes two numbers"},
        {"press 10 20 30", "press takes two numbers"},
        {"press x 20", "'x' is not a number"},
        {"move 10 inf", "'inf' is not a number"},
        {"release now", "release takes no arguments"},
        {"dump all", "dump takes no arguments"},
        {"quit 0", "quit takes no arguments"},
        {"tap", "tap takes an object name"},
        {"drag 1 2", "drag takes a column, a row and a direction"},
        {"drag a 2 left", "'a' is not a whole number"},
        {"drag 1 2 sideways", "'sideways' is not a direction"},
        {"drag 1 2 LEFT", "'LEFT' is not a direction"},
        {"drag 1 99999999999 up", "no cell"},
        {"slide MusicSlider", "slide takes a slider name and a value"},
        {"slide MusicSlider 1.5", "'1.5' is not a slider value from 0 to 1"},
        {"slide MusicSlider -0.1", "is not a slider value"},
        {"slide MusicSlider loud", "'loud' is not a slider value"},
        {"screenshot", "screenshot takes a file name, FILE"},
        {"screenshot   ", "screenshot takes a file name, FILE"},
        {"key", "key takes one key name"},
        {"key Shift Up", "key takes one key name"},
        {"key PageUp", "'PageUp' is not a key"},
        {"key Alt+Left", "'Alt+Left' is not a key"},
        {"key Shift+Shift+Up", "'Shift+Shift+Up' is not a key"},
        {"key Ctrl+", "'Ctrl+' is not a key"},
        {"key +Up", "'+Up' is not a key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ParsedLine parsed = ParseLine(c.line);
        const auto* error = std::get_if<ParseError>(&parsed);
        // Stops before the null pointer is read below; being an ASSERT, it also leaves the
        // remaining cases unchecked.
        ASSERT_NE(error, nullptr);
        EXPECT_NE(error->reason.find(c.reasonHas), std::string::npos) << error->reason;
        // A reason has to stay on one line, even though it quotes text from the script.
        EXPECT_EQ(error->reason.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace wordloop::automation
