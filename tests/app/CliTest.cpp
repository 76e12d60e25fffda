/*
 * Checks the command line from argument parsing to a complete headless run. RunCli gets its
 * streams as parameters, so the tests feed it a script and read its output from string streams
 * without starting a process. Its return value carries the decision: a number is the exit code of
 * a run that is already over, while an empty optional tells the caller to go on with the desktop
 * game using the options filled in. ParseCommandLine is also tested alone, where the options
 * matter and nothing should run.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Cli.h"
#include "platform/engine/Log.h"

namespace wordloop {
namespace {

// Without a newline, find gives npos and substr returns the whole string.
std::string FirstLine(const std::string& s) {
    return s.substr(0, s.find('\n'));
}

TEST(Cli, UsageErrorsPrintOneLineAndTheUsageAndExit2) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // A flag or an empty string after --prefs does not count as its value, so {"--prefs",
    // "--headless"} reports a missing value instead of using a file called "--headless". A single
    // "-" is a valid value for --script, as later tests show.
    const Case cases[] = {
        {{"--bogus"}, "wordloop: unknown flag '--bogus'"},
        {{"-x"}, "wordloop: unknown flag '-x'"},
        {{"--headless", "--scrip", "a"}, "wordloop: unknown flag '--scrip'"},
        {{"extra"}, "wordloop: unexpected argument 'extra'"},
        {{"--prefs"}, "wordloop: --prefs needs a value (FILE)"},
        {{"--headless", "--script"}, "wordloop: --script needs a value (FILE)"},
        {{"--prefs", "--headless"}, "wordloop: --prefs needs a value (FILE)"},
        {{"--prefs", ""}, "wordloop: --prefs needs a value (FILE)"},
        {{"--prefs", "a", "--prefs", "b"}, "wordloop: --prefs is given twice"},
        {{"--script", "a", "--script", "b"}, "wordloop: --script is given twice"},
        {{"--script"}, "wordloop: --script needs a value (FILE)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunCli(c.args, in, out, err), std::optional<int>(kExitUsage));
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(FirstLine(err.str()), c.error);
        // Everything after the first newline must be exactly the usage text, so a second error
        // line would fail here. With no newline at all, npos + 1 wraps to 0 and the whole text is
        // compared.
        EXPECT_EQ(err.str().substr(err.str().find('\n') + 1), Usage());
    }
}

TEST(Cli, HelpAndVersionPrintToStandardOutput) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    const Case cases[] = {
        {{"--help"}, Usage()},
        {{"-h"}, Usage()},
        {{"--headless", "--help"}, Usage()},
        {{"--version"}, std::string("wordloop ") + WORDLOOP_VERSION + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        // Help asked for together with --headless still ends with 0 and prints only the usage, so
        // no game is run.
        EXPECT_EQ(RunCli(c.args, in, out, err), std::optional<int>(0));
        EXPECT_EQ(out.str(), c.out);
        EXPECT_EQ(err.str(), "");
    }
    for (const char* flag :
         {"--help", "--version", "--prefs FILE", "--headless", "--script FILE"}) {
        EXPECT_NE(Usage().find(flag), std::string::npos) << flag;
    }
}

TEST(Cli, WithoutHeadlessTheDesktopRunsWithTheChosenPrefsAndScript) {
    struct Case {
        std::vector<std::string> args;
        std::optional<std::string> script;
    };
    const Case cases[] = {
        {{"--prefs", "my.sqlite3"}, std::nullopt},
        {{"--prefs", "my.sqlite3", "--script", "run.txt"}, "run.txt"},
        {{"--script", "-", "--prefs", "my.sqlite3"}, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        CliOptions options;
        // The empty optional means that no exit code has been decided; the chosen options come
        // back through the last argument.
        EXPECT_EQ(RunCli(c.args, in, out, err, &options), std::nullopt);
        EXPECT_EQ(out.str() + err.str(), "");
        EXPECT_FALSE(options.headless);
        EXPECT_EQ(options.prefsPath, "my.sqlite3");
        EXPECT_EQ(options.scriptPath, c.script);
    }

    const CliParseResult none = ParseCommandLine({});
    // The options must be present before they are dereferenced below. An omitted --prefs leaves
    // prefsPath empty, so the caller can tell that no file was chosen.
    ASSERT_TRUE(none.options);
    EXPECT_FALSE(none.options->prefsPath);
}

TEST(Cli, HeadlessParsesScriptAndStandardInput) {
    // The flags come in both orders across the two calls, as --script does not depend on
    // --headless coming first.
    const CliParseResult file = ParseCommandLine({"--script", "run.txt", "--headless"});
    ASSERT_TRUE(file.options) << file.error;
    EXPECT_TRUE(file.options->headless);
    EXPECT_EQ(file.options->scriptPath, "run.txt");
    const CliParseResult dash = ParseCommandLine({"--headless", "--script", "-"});
    ASSERT_TRUE(dash.options) << dash.error;
    EXPECT_EQ(dash.options->scriptPath, "-");
}

TEST(Cli, AnUnreadableScriptFailsBeforeTheGameStarts) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunCli({"--headless", "--script", "/nonexistent/dir/script.txt"}, in, out, err),
              std::optional<int>(1));
    // rfind with position 0 can match only at the start, which makes it a prefix test; the rest of
    // the message is left open. The exit code 1 keeps this failure apart from a usage error.
    EXPECT_EQ(FirstLine(err.str()).rfind("wordloop: cannot read the script", 0), 0u) << err.str();
}

TEST(Cli, HeadlessRunsTheScriptFromStandardInput) {
    engine::Log::SetEchoToStderr(false);
    // The process id keeps concurrent runs of other builds' tests apart.
    const std::string prefs =
        ::testing::TempDir() + "/cli-stdin-prefs-" + std::to_string(getpid()) + ".sqlite3";
    // Clears a file left by an earlier run that had the same process id, so that the game starts
    // without saved data; the result is ignored because usually there is nothing to remove.
    std::remove(prefs.c_str());
    // The last line is malformed on purpose. It comes after quit, so the run must still end with 0
    // and leave the error stream empty.
    std::istringstream in("# a session\nframes 2\ndump\nquit\nframes x\n");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunCli({"--headless", "--prefs", prefs, "--script", "-"}, in, out, err),
              std::optional<int>(0));
    EXPECT_EQ(err.str(), "");
    // Only the start of the dump is compared: the frame number 2 comes from "frames 2", which
    // shows that the commands ran in order and that dump added no frame before reporting.
    EXPECT_EQ(out.str().rfind("{\"scene\":\"Menu\",\"frame\":2,", 0), 0u) << out.str();
    std::remove(prefs.c_str());
}

}  // namespace
}  // namespace wordloop
