// Output that cannot be written and scripts that cannot be read are failures, never a quiet
// exit 0; an endless line is refused without reading it all.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/player/TempDir.h"

namespace wordloop::player {
namespace {

int ExitCode(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(OutputErrorsTest, EveryOutputOrScriptErrorExitsNonZero) {
    TempDir dir("output");
    const std::string game =
        std::string(WORDLOOP_EXE) + " --headless --prefs " + dir.File("prefs.sqlite3");
    const std::string script = dir.File("script.txt");
    std::ofstream(script) << "frames 1\ndump\n";
    // More dumps than a pipe holds, so the game writes after its reader has gone.
    const std::string dumps = dir.File("dumps.txt");
    {
        std::ofstream out(dumps);
        out << "frames 1\n";
        for (int i = 0; i < 200; ++i) {
            out << "dump\n";
        }
    }
    const std::string status = dir.File("status");
    struct Case {
        const char* name;
        std::string command;
        int exitCode;
    };
    const Case cases[] = {
        {"dump to a full disk", game + " --script " + script + " >/dev/full 2>/dev/null", 1},
        {"dump to a closed standard output", game + " --script " + script + " >&- 2>/dev/null", 1},
        {"a folder as the script", game + " --script " + dir.path().string() + " 2>/dev/null", 1},
        // 100 MB without a newline: refused after the first 64 KB.
        {"an endless line",
         "head -c 100000000 /dev/zero | tr '\\\\0' x | " + game + " >/dev/null 2>/dev/null", 2},
        // Finding: the game ended on SIGPIPE (status 141) instead of exiting 1.
        {"dump to a pipe whose reader has gone",
         "(" + game + " --script " + dumps + " 2>/dev/null; echo $? >" + status +
             ") | true; exit $(cat " + status + ")",
         1},
        {"a good run", game + " --script " + script + " >/dev/null 2>/dev/null", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExitCode("sh -c '" + c.command + "'"), c.exitCode) << c.command;
    }
}

}  // namespace
}  // namespace wordloop::player
