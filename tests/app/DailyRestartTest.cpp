// The daily results through the real `wordloop` executable: kept in the store across launches,
// a streak over two days, the clock set back a day counting nothing twice, a bad --today.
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

#include "content/DailyBoard.h"
#include "rules/LevelState.h"
#include "solver/SolutionSearch.h"

namespace wordloop {
namespace {

using Json = nlohmann::json;
using rules::CalendarDate;

class DailyRestartTest : public ::testing::Test {
  protected:
    DailyRestartTest() {
        base = ::testing::TempDir() + "/wordloop-daily-" + std::to_string(getpid());
        prefs = base + ".sqlite3";
        std::remove(prefs.c_str());
    }
    ~DailyRestartTest() override {
        for (const char* suffix : {".sqlite3", ".script", ".out", ".err"}) {
            std::remove((base + suffix).c_str());
        }
    }

    // One launch on the test's store; the last dump, and the exit code.
    Json Launch(const std::string& today, const std::string& script, int* exitCode = nullptr) {
        std::ofstream(base + ".script") << script << "dump\nquit\n";
        const std::string command = std::string("'") + WORDLOOP_EXE + "' --headless --prefs '" +
                                    prefs + "' --today " + today + " < '" + base + ".script' > '" +
                                    base + ".out' 2> '" + base + ".err'";
        const int status = std::system(command.c_str());
        if (exitCode != nullptr) {
            *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::ifstream out(base + ".out");
        std::string last;
        for (std::string line; std::getline(out, line);) {
            if (line.rfind('{', 0) == 0) {
                last = line;
            }
        }
        std::ifstream err(base + ".err");
        std::stringstream errText;
        errText << err.rdbuf();
        error = errText.str();
        return last.empty() ? Json() : Json::parse(last);
    }

    // The day's board from the menu, solved by drags; `extra` drags first.
    static std::string PlayDaily(const CalendarDate& day, bool firstTime,
                                 const std::string& extra = "") {
        const DailyBoard board = DailyBoard::For(day);
        const auto solution = SolutionSearch::Solve(rules::LevelState(board.words, board.letters),
                                                    SolutionSearch::kGameSteps);
        std::string script = "frames 2\ntap DailyButton\nwait 0.5\ntap DailyDay0\nframes 3\n";
        if (firstTime) {
            script += "tap GotItButton\nwait 0.5\n";
        }
        script += extra;
        const char* names[] = {"left", "right", "up", "down"};
        for (const rules::Move& m : solution.value()) {
            script += "drag " + std::to_string(m.column) + " " + std::to_string(m.row) + " " +
                      names[static_cast<int>(m.dir)] + "\n";
        }
        return script + "wait 1.5\n";
    }

    std::string base;
    std::string prefs;
    std::string error;
};

TEST_F(DailyRestartTest, ResultsAndStreaksSurviveRestartsAndClockChanges) {
    const CalendarDate day(2026, 12, 26);
    Json d = Launch("2026-12-26", PlayDaily(day, true));
    ASSERT_TRUE(d.at("daily").at("completed").get<bool>()) << error;
    const int firstMoves = d.at("daily").at("recorded").at("moves");
    EXPECT_EQ(d.at("daily").at("streak"), 1);

    // The next day: yesterday's result is still there, so the streak runs on.
    d = Launch("2026-12-27", "frames 2\ntap StatsButton\nwait 0.5\n");
    EXPECT_EQ(d.at("stats").at("streak"), 1) << "today still to play";
    d = Launch("2026-12-27", PlayDaily(day.Plus(1), false));
    EXPECT_EQ(d.at("daily").at("streak"), 2) << error;

    // The clock set back a day: that day's board replayed counts nothing again.
    d = Launch("2026-12-26", PlayDaily(day, false, "drag 0 0 left\ndrag 0 0 right\n"));
    ASSERT_TRUE(d.at("daily").at("completed").get<bool>()) << error;
    EXPECT_EQ(d.at("daily").at("recorded").at("moves"), firstMoves);
    EXPECT_EQ(d.at("daily").at("bestStreak"), 2);
    d = Launch("2026-12-27", "frames 2\n");
    EXPECT_EQ(d.at("stats").at("streak"), 2);
    EXPECT_EQ(d.at("stats").at("levelsCompleted"), 0);
    EXPECT_EQ(d.at("prefs").at("level"), nullptr) << "the levels were never touched";
}

TEST_F(DailyRestartTest, ABadDateIsRefusedWithAReason) {
    int code = 0;
    Launch("2026-02-30", "", &code);
    EXPECT_EQ(code, 2);
    EXPECT_NE(error.find("--today 2026-02-30: the month has no such day"), std::string::npos)
        << error;
}

}  // namespace
}  // namespace wordloop
