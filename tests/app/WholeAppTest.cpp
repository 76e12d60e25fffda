// Runs the real `wordloop` executable through its automation interface.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace wordloop {
namespace {

using Json = nlohmann::json;

// One finished run of the executable. dumps holds the JSON lines of out in the order printed, so
// dumps[i] answers the i-th dump command of the script.
struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
    std::vector<Json> dumps;
};

// A path that cannot be opened gives an empty string rather than an error, so a run whose output
// was never written looks like a silent one.
std::string ReadFile(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class WholeAppTest : public ::testing::Test {
  protected:
    // Runs while its own test is current, so current_test_info() is not null here. Every path of
    // the test is base plus a suffix, which keeps tests of different names apart.
    WholeAppTest() {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The process id keeps concurrent runs of other builds' tests apart.
        base = ::testing::TempDir() + "/wordloop-" + std::to_string(getpid()) + "-" + name;
        prefs = base + ".sqlite3";
        // Process ids are reused, so a file left by a killed run could carry this very name.
        // Without the removal the first launch might find stored preferences. A missing file is no
        // problem, as the result is ignored.
        std::remove(prefs.c_str());
    }
    ~WholeAppTest() override {
        // A test that writes a file with a new suffix has to add it here, or the file stays behind
        // in the temporary directory.
        for (const char* suffix : {".sqlite3", ".script", ".file", ".out", ".err"}) {
            std::remove((base + suffix).c_str());
        }
    }

    // args goes to the shell as written, so it can hold several flags, but a path inside it needs
    // its own single quotes. The call blocks until the program ends. Each call overwrites the
    // script and both outputs of the one before, while the preferences file is left alone.
    Result Wordloop(const std::string& args, const std::string& script = "") {
        // The temporary stream closes at the end of this statement, so the script is completely
        // written before the shell opens it as standard input.
        std::ofstream(base + ".script") << script;
        const std::string command = std::string("'") + WORDLOOP_EXE + "' " + args + " < '" + base +
                                    ".script' > '" + base + ".out' 2> '" + base + ".err'";
        const int status = std::system(command.c_str());
        Result r;
        // std::system returns a wait status, not an exit code, so the macros have to unpack it. -1
        // stands for a shell that did not exit normally.
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadFile(base + ".out");
        r.err = ReadFile(base + ".err");
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);) {
            // Searching backwards from position 0 can match only the first character. A line that
            // starts with a brace but is not complete JSON makes parse throw, which fails the
            // test.
            if (line.rfind('{', 0) == 0) {  // dumps; --help and --version print text
                r.dumps.push_back(Json::parse(line));
            }
        }
        return r;
    }
    // The script arrives on standard input, which "-" selects. All calls within a test share
    // prefs, so a second Play acts as the next launch of the same installation.
    Result Play(const std::string& script) {
        return Wordloop("--headless --prefs '" + prefs + "' --script -", script);
    }

    std::string base;
    std::string prefs;
};

TEST_F(WholeAppTest, MenuPlayTutorialADragAndQuit) {
    const Result r = Play(
        "# a first launch\n"
        "frames 2\n"
        "dump\n"
        "tap PlayButton\n"
        "frames 2\n"
        "dump\n"
        "tap GotItButton\n"
        "wait 0.5\n"
        "dump\n"
        "drag 0 0 left\n"
        "dump\n"
        "tap PauseButton\n"
        "wait 0.5\n"
        "tap QuitButton\n"
        "dump\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The dumps are indexed below, so a missing one has to end the test here.
    ASSERT_EQ(r.dumps.size(), 4u) << r.out;

    const Json& menu = r.dumps[0];
    EXPECT_EQ(menu.at("scene").get<std::string>(), "Menu");
    EXPECT_TRUE(menu.at("board").is_null());

    const Json& tutorial = r.dumps[1];
    EXPECT_EQ(tutorial.at("scene").get<std::string>(), "Game");
    EXPECT_EQ(tutorial.at("state").get<std::string>(), "Tutorial");
    // Reading numbers as double accepts both 1 and 1.0 in the dump.
    EXPECT_EQ(tutorial.at("level").get<double>(), 1);
    EXPECT_TRUE(tutorial.at("panels").at("tutorial").get<bool>());
    EXPECT_FALSE(tutorial.at("panels").at("pause").get<bool>());
    EXPECT_FALSE(tutorial.at("panels").at("levelComplete").get<bool>());
    // Null is not the same as false or absent: at() throws when the key is missing.
    EXPECT_TRUE(tutorial.at("panels").at("settings").is_null());
    EXPECT_EQ(tutorial.at("ads").at("initialized").get<double>(), 1);
    ASSERT_EQ(tutorial.at("board").size(), 8u);
    for (const Json& row : tutorial.at("board")) {
        EXPECT_EQ(row.get<std::string>().size(), 6u);
    }
    const std::vector<std::string> words = tutorial.at("words").get<std::vector<std::string>>();
    ASSERT_FALSE(words.empty());
    const Json& labels = tutorial.at("labels");
    ASSERT_EQ(labels.size(), 6u);
    // Words fill the labels from the front. With four words, labels 0 to 3 show words[0] to
    // words[3], and labels 4 and 5 are hidden with empty text.
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(labels.at(i).at("shown").get<bool>(), i < words.size()) << i;
        EXPECT_EQ(labels.at(i).at("text").get<std::string>(), i < words.size() ? words[i] : "")
            << i;
        EXPECT_EQ(labels.at(i).at("color").size(), 4u);
    }
    EXPECT_EQ(tutorial.at("mover").get<std::string>(), "idle");
    EXPECT_EQ(tutorial.at("boardOrigin").size(), 2u);
    // Narrowing to float lets 0.7 match whether it was printed from a float, as about 0.69999999,
    // or from a double.
    EXPECT_FLOAT_EQ(static_cast<float>(tutorial.at("volumes").at("music").get<double>()), 0.7f);
    EXPECT_FLOAT_EQ(static_cast<float>(tutorial.at("volumes").at("sound").get<double>()), 0.7f);

    const Json& active = r.dumps[2];
    EXPECT_EQ(active.at("state").get<std::string>(), "Active");
    EXPECT_FALSE(active.at("panels").at("tutorial").get<bool>());
    EXPECT_EQ(active.at("prefs").at("tutorial_completed").get<double>(), 1);

    // Dragging the top-left tile left shifts the top row one cell to the left, cyclically.
    const Json& moved = r.dumps[3];
    const std::string before = active.at("board").at(0).get<std::string>();
    // For "ABCDEF", substr(1) is "BCDEF", and appending the first letter gives "BCDEFA".
    EXPECT_EQ(moved.at("board").at(0).get<std::string>(), before.substr(1) + before[0]);
    for (std::size_t row = 1; row < 8; ++row) {
        EXPECT_EQ(moved.at("board").at(row).get<std::string>(),
                  active.at("board").at(row).get<std::string>())
            << row;
    }
    // No frames command stands between the drag and its dump, so the drag command itself must run
    // until the glide is over.
    EXPECT_EQ(moved.at("mover").get<std::string>(), "idle");
    ASSERT_FALSE(moved.at("sounds").empty());
    EXPECT_EQ(moved.at("sounds").at(0).get<std::string>(), "slide");
}

TEST_F(WholeAppTest, ABadLineExitsTwoAndKeepsWhatWasStored) {
    const Result bad =
        Play("tap PlayButton\nframes 2\ntap GotItButton\nframes 2\ndump\nfly away\n");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.dumps.size(), 1u);
    ASSERT_GE(bad.err.size(), 1u);
    // The search starts at size - 2 to skip the final newline. For "a\nb\n" it finds index 1 and
    // yields "b\n". With a single line nothing is found, and npos + 1 wraps to 0, which takes the
    // whole text.
    const std::string lastLine = bad.err.substr(bad.err.rfind('\n', bad.err.size() - 2) + 1);
    EXPECT_EQ(lastLine, "line 6: unknown command 'fly'\n");

    // The next launch starts where the player left: tutorial done, so play is active at once.
    const Result next = Play("tap PlayButton\nframes 2\ndump\n");
    ASSERT_EQ(next.exitCode, 0) << next.err;
    ASSERT_EQ(next.dumps.size(), 1u);
    EXPECT_EQ(next.dumps[0].at("prefs").at("tutorial_completed").get<double>(), 1);
    EXPECT_EQ(next.dumps[0].at("state").get<std::string>(), "Active");
}

// The look, reduced motion and text size chosen in the settings panel are there at the next
// launch, kept as settings records beside the five preferences.
TEST_F(WholeAppTest, TheLookSettingsAreThereAtTheNextLaunch) {
    const Result first = Play(
        "tap SettingsButton\nframes 30\n"
        "tap LookButton\ntap LookButton\n"          // light, then dark
        "tap ReducedMotionButton\n"                 // on
        "tap TextSizeButton\ntap TextSizeButton\n"  // 125 %, then 150 %
        "dump\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // The comparison covers the whole object, so an additional key under "look" fails the test as
    // well, while key order does not matter.
    const Json want = {{"choice", "dark"},
                       {"shown", "dark"},
                       {"reducedMotion", true},
                       {"reducedMotionSetting", true},
                       {"textSize", 150}};
    ASSERT_EQ(first.dumps.size(), 1u);
    EXPECT_EQ(first.dumps[0].at("look"), want);

    // With no tap in this script, the values can come only from what the first launch stored.
    const Result next = Play("dump\n");
    ASSERT_EQ(next.exitCode, 0) << next.err;
    ASSERT_EQ(next.dumps.size(), 1u);
    EXPECT_EQ(next.dumps[0].at("look"), want);
    for (const char* key : {"look", "reduced_motion", "text_size"}) {
        EXPECT_FALSE(next.dumps[0].at("prefs").contains(key)) << key;
    }
}

// Exit codes checked here: 0 for success, 1 for a script that cannot be read, 2 for a wrong
// command line.
TEST_F(WholeAppTest, CommandLine) {
    const Result version = Wordloop("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, std::string("wordloop ") + WORDLOOP_VERSION + "\n");

    const Result help = Wordloop("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("Usage: wordloop", 0), 0u);

    const Result unknown = Wordloop("--fullscreen");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.out, "");
    // Only the first line is compared, because the usage text follows it on standard error.
    EXPECT_EQ(unknown.err.substr(0, unknown.err.find('\n')),
              "wordloop: unknown flag '--fullscreen'");
    EXPECT_NE(unknown.err.find("Usage: wordloop"), std::string::npos);

    const Result missing = Wordloop("--headless --script");
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.err.substr(0, missing.err.find('\n')),
              "wordloop: --script needs a value (FILE)");

    // In the window too, an unreadable script fails before anything opens.
    const Result unreadable = Wordloop("--prefs '" + prefs + "' --script /nonexistent/run.txt");
    EXPECT_EQ(unreadable.exitCode, 1);
    EXPECT_EQ(unreadable.err.rfind("wordloop: cannot read the script '/nonexistent/run.txt'", 0),
              0u)
        << unreadable.err;

    // The script needs a suffix other than ".script": Wordloop rewrites that file on every call,
    // here with empty text, before the program starts.
    const std::string scriptFile = base + ".file";
    std::ofstream(scriptFile) << "frames 1\ndump\n";
    const Result fromFile =
        Wordloop("--headless --prefs '" + prefs + "' --script '" + scriptFile + "'");
    EXPECT_EQ(fromFile.exitCode, 0) << fromFile.err;
}

}  // namespace
}  // namespace wordloop
