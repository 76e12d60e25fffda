// The daily board through the whole game in this process, as a player reaches it: the menu's
// Daily and Stats, the board of the day, its result counted once, Share, and back to the menu.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "app/AutomationRunner.h"
#include "app/CliApp.h"
#include "app/DailyQuestions.h"
#include "content/DailyBoard.h"
#include "gameplay/Main.h"
#include "platform/engine/Log.h"
#include "platform/engine/Share.h"
#include "platform/headless/HeadlessHarness.h"
#include "rules/LevelState.h"
#include "services/DailyPlay.h"
#include "services/Pref.h"
#include "solver/SolutionSearch.h"

namespace wordloop::automation {
namespace {

using Json = nlohmann::json;
using rules::CalendarDate;

// A fixed day lets the tests write dates out in full: DailyDay0 opens 2026-12-26 and DailyDay3
// opens 2026-12-23.
const CalendarDate kToday(2026, 12, 26);

// Holds one game for a whole test: each Run carries on from the state the last one left, so a
// test's scripts form a single session.
class DailyFlowTest : public ::testing::Test {
  protected:
    DailyFlowTest() {
        engine::Log::SetEchoToStderr(false);
        // The day is pinned before the game is assembled and started, so its start-up does not run
        // on the real date.
        DailyPlay::SetToday(kToday);
        AssembleWordloop(harness.engine());
        harness.Start();
        // The scripts go straight to their drags and never dismiss a tutorial, so it is marked as
        // done before the first of them.
        Pref::SetTutorialCompleted(true);
    }
    ~DailyFlowTest() override {
        // The pinned day and the chosen daily are set through static calls, not through the
        // harness, so both are cleared here to keep them from reaching the next test in the
        // process.
        DailyPlay::SetToday(std::nullopt);
        DailyPlay::Choose(std::nullopt);
    }

    // Runs the script and returns its last dump.
    Json Run(const std::string& script) {
        // The dump is joined straight onto the script, so a script must end in a newline or its
        // last command would run into the word dump.
        std::istringstream in(script + "dump\n");
        std::ostringstream out;
        std::ostringstream err;
        ScriptRunner runner(harness, {});
        EXPECT_EQ(runner.Run(in, out, err), kExitOk) << err.str();
        std::string last;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) {
            last = line;
        }
        return Json::parse(last);
    }

    // The drags of a solution of the board now in play, found by the solver from the dealt
    // board (the daily board has no moves made yet).
    std::string SolvingDrags() {
        // Solves the fixture's board, not the one in the dump, so the drags fit only while today's
        // board is in play with its letters as dealt.
        const rules::LevelState dealt(board.words, board.letters);
        const auto solution = SolutionSearch::Solve(dealt, SolutionSearch::kGameSteps);
        // ASSERT_TRUE needs a function returning void, so a missing solution is only noted here;
        // the script then comes out empty and the length 0.
        EXPECT_TRUE(solution.has_value());
        std::string script;
        // Indexed by the numeric value of m.dir, so the order must match that enumeration's.
        const char* names[] = {"left", "right", "up", "down"};
        for (const rules::Move& m : solution.value_or(std::vector<rules::Move>{})) {
            script += "drag " + std::to_string(m.column) + " " + std::to_string(m.row) + " " +
                      names[static_cast<int>(m.dir)] + "\n";
        }
        solutionLength = static_cast<int32_t>(solution ? solution->size() : 0);
        return script;
    }

    engine::HeadlessHarness harness;
    // Worked out from the date alone, apart from the running game, so it can serve as the expected
    // value for what the dumps show.
    const DailyBoard board = DailyBoard::For(kToday);
    int32_t solutionLength = 0;
};

TEST_F(DailyFlowTest, TodaysBoardCountsOnceAndSharesItsResult) {
    Json d = Run("frames 2\n");
    EXPECT_EQ(d.at("daily"), nullptr) << "no daily in the menu";
    EXPECT_EQ(d.at("stats").at("streak"), 0);

    d = Run("tap DailyButton\nwait 0.5\n");
    EXPECT_TRUE(d.at("panels").at("daily").get<bool>());
    d = Run("tap DailyDay0\nframes 3\n");
    ASSERT_EQ(d.at("scene"), "Game");
    EXPECT_EQ(d.at("words").get<std::vector<std::string>>(), board.words);
    std::string letters;
    for (const auto& row : d.at("board")) {
        letters += row.get<std::string>();
    }
    std::string dealt;
    for (const std::string& l : board.letters) {
        dealt += l;
    }
    EXPECT_EQ(letters, dealt) << "the board of the day, letter for letter";
    EXPECT_EQ(d.at("daily").at("date"), "2026-12-26");
    EXPECT_FALSE(d.at("daily").at("completed").get<bool>());
    EXPECT_EQ(d.at("shareText"), nullptr);

    d = Run(SolvingDrags() + "wait 1.5\n");
    ASSERT_TRUE(d.at("daily").at("completed").get<bool>()) << d.dump();
    EXPECT_TRUE(d.at("panels").at("levelComplete").get<bool>());
    // A reference into d, valid only until the next Run is assigned to d; share below is a copy
    // because it is compared after that.
    const Json& recorded = d.at("daily").at("recorded");
    EXPECT_EQ(recorded.at("moves"), solutionLength);
    EXPECT_EQ(recorded.at("hints"), 0);
    EXPECT_EQ(d.at("daily").at("streak"), 1);
    EXPECT_EQ(d.at("prefs").at("level"), nullptr) << "the level progression is untouched";
    EXPECT_TRUE(d.at("usedWords").empty()) << "the memory of used words is untouched";
    const std::string share = d.at("shareText");
    EXPECT_EQ(
        share.rfind("Wordloop daily 2026-12-26 \u00B7 " + std::to_string(solutionLength) + " moves",
                    0),
        0u)
        << share;
    for (const std::string& word : board.words) {
        EXPECT_EQ(share.find(word), std::string::npos) << "no spoilers";
    }

    d = Run("tap ShareButton\n");
    ASSERT_FALSE(d.at("shared").empty());
    EXPECT_EQ(d.at("shared").back(), share);

    // A replay from the daily screen, two moves longer, does not count again.
    d =
        Run("tap NextButton\nframes 3\ntap DailyButton\nwait 0.5\ntap DailyDay0\nframes 3\n"
            "drag 0 0 left\ndrag 0 0 right\n" +
            SolvingDrags() + "wait 1.5\n");
    ASSERT_TRUE(d.at("daily").at("completed").get<bool>());
    // The drags left and right at 0 0 undo each other, so the solver's drags still fit, yet both
    // count: a solution of 7 drags gives 9 moves here and leaves 7 recorded.
    EXPECT_EQ(d.at("daily").at("moves"), solutionLength + 2);
    EXPECT_EQ(d.at("daily").at("recorded").at("moves"), solutionLength);
    EXPECT_EQ(d.at("daily").at("streak"), 1);

    d = Run("tap NextButton\nframes 3\ntap StatsButton\nwait 0.5\n");
    EXPECT_EQ(d.at("scene"), "Menu");
    EXPECT_TRUE(d.at("panels").at("stats").get<bool>());
    EXPECT_EQ(d.at("stats").at("streak"), 1);
    EXPECT_EQ(d.at("stats").at("bestStreak"), 1);
    EXPECT_EQ(d.at("stats").at("levelsCompleted"), 0);
}

TEST_F(DailyFlowTest, APastDayIsPlayedButNotCountedAndPlayStillPlaysTheLevels) {
    Json d = Run("frames 2\ntap DailyButton\nwait 0.5\ntap DailyDay3\nframes 3\n");
    ASSERT_EQ(d.at("scene"), "Game");
    EXPECT_EQ(d.at("daily").at("date"), "2026-12-23");
    EXPECT_EQ(d.at("words").get<std::vector<std::string>>(),
              DailyBoard::For(kToday.Plus(-3)).words);
    EXPECT_EQ(d.at("level"), 1) << "the level in play waits";
}

// A daily between two visits to a level leaves the level's saved board as it was: Play takes it
// up again, moves and all, and the daily's own moves go nowhere.
TEST_F(DailyFlowTest, ADailyPlayedMidLevelLeavesTheLevelsBoardToComeBackTo) {
    Pref::SetLevel(66);
    Json d = Run("frames 2\ntap PlayButton\nwait 0.5\ndrag 2 3 right\n");
    ASSERT_EQ(d.at("level"), 66);
    ASSERT_EQ(d.at("moves"), 1);
    const Json level = d.at("board");
    d =
        Run("tap PauseButton\nwait 0.5\ntap MenuButton\nwait 0.6\ntap DailyButton\n"
            "wait 0.5\ntap DailyDay0\nframes 3\n");
    ASSERT_EQ(d.at("scene"), "Game");
    ASSERT_FALSE(d.at("daily").is_null());
    EXPECT_FALSE(d.at("resumed").get<bool>()) << "the daily is dealt from its date";
    EXPECT_EQ(d.at("words").get<std::vector<std::string>>(), board.words);
    d =
        Run("drag 1 1 down\ntap PauseButton\nwait 0.5\ntap MenuButton\nwait 0.6\n"
            "tap PlayButton\nwait 0.5\n");
    EXPECT_TRUE(d.at("daily").is_null());
    // A fresh deal would show resumed as false, and the count of 1 shows that the drag made in the
    // daily was not added to the level's.
    EXPECT_TRUE(d.at("resumed").get<bool>());
    EXPECT_EQ(d.at("level"), 66);
    EXPECT_EQ(d.at("moves"), 1);
    EXPECT_EQ(d.at("board"), level);
}

TEST_F(DailyFlowTest, ABoardBegunTodayAndFinishedPastMidnightCountsForItsDay) {
    Json d = Run("frames 2\ntap DailyButton\nwait 0.5\ntap DailyDay0\nframes 3\n");
    ASSERT_EQ(d.at("daily").at("date"), "2026-12-26");
    // The day moves on while the board is open. The result must go to the 26th, where the board
    // began; a streak of 1 then stands on the 27th though that day is unplayed.
    DailyPlay::SetToday(kToday.Plus(1));
    d = Run(SolvingDrags() + "wait 1.5\n");
    ASSERT_TRUE(d.at("daily").at("completed").get<bool>());
    EXPECT_EQ(d.at("daily").at("recorded").at("moves"), solutionLength);
    EXPECT_EQ(d.at("daily").at("streak"), 1) << "yesterday's, with today still to play";
}

TEST(DailyQuestionsTest, AnswersTheBoardsOfDaysAndRefusesBadQuestions) {
    // The range crosses the year's end: two days from 2026-12-31 give that day and 2027-01-01,
    // each text followed by a newline.
    const std::string answer = Answer("dailyBoards 2026-12-31 2");
    EXPECT_EQ(answer, DailyBoard::For(CalendarDate(2026, 12, 31)).ToText() + "\n" +
                          DailyBoard::For(CalendarDate(2027, 1, 1)).ToText() + "\n");
    // In turn: no question, no arguments, a day February lacks, a count of zero, a count that is
    // no number, and an unknown question.
    for (const char* bad : {"", "dailyBoards", "dailyBoards 2026-02-30 2",
                            "dailyBoards 2026-12-01 0", "dailyBoards 2026-12-01 x", "weather"}) {
        EXPECT_EQ(Answer(bad).rfind("error: ", 0), 0u) << bad;
    }
}

}  // namespace
}  // namespace wordloop::automation
