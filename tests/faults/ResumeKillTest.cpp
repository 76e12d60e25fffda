// The real executable plays random drags, undos and redos and is killed (SIGKILL) at random
// moments, or quits in order: every next launch must take up the board as the last judged
// step left it — words, tiles, marks, moves and both history lists — or, killed before the
// first step of a new level was judged, deal that level afresh.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "rules/BoardSize.h"
#include "rules/LevelState.h"
#include "rules/Move.h"
#include "tests/player/AutoPlayer.h"
#include "tests/player/PipedGame.h"
#include "tests/player/TempDir.h"

namespace wordloop::player {
namespace {

using Clock = std::chrono::steady_clock;
using rules::LevelState;

// The level in play as the game should keep it: the board in its saved text form and the
// history, oldest first; `kept` is whether any step of this board has been judged yet.
struct Model {
    int32_t level = 1;
    std::string state;
    std::vector<std::string> undo;
    std::vector<std::string> redo;
    bool kept = false;
    bool complete = false;

    static Model Of(const GameView& v) { return Model{*v.level, *v.boardState, {}, {}, false}; }

    // The step the game makes for `command`: a drag, an undo or a redo, judged at its end.
    Model After(const std::string& command) const {
        Model next = *this;
        if (complete) {
            return next;  // the level is over: nothing moves until Next
        }
        LevelState s = LevelState::FromText(state);
        if (command.rfind("drag ", 0) == 0) {
            int32_t column = 0;
            int32_t row = 0;
            char way[8] = {};
            std::sscanf(command.c_str(), "drag %d %d %7s", &column, &row, way);
            const std::string w = way;
            const rules::Direction dir = w == "left"    ? rules::Direction::Left
                                         : w == "right" ? rules::Direction::Right
                                         : w == "up"    ? rules::Direction::Up
                                                        : rules::Direction::Down;
            next.undo.push_back(state);
            next.redo.clear();
            s.Apply(rules::Move{column, row, dir});
        } else {
            const bool undoing = command == "key Ctrl+Z";
            std::vector<std::string>& from = undoing ? next.undo : next.redo;
            std::vector<std::string>& to = undoing ? next.redo : next.undo;
            if (from.empty()) {
                return next;  // nothing to take back or replay: nothing is judged
            }
            s.TakeLayout(LevelState::FromText(from.back()));
            from.pop_back();
            to.push_back(state);
        }
        next.kept = true;
        if (s.Evaluate().complete) {
            next = Model{level + 1, "", {}, {}, false};
            next.complete = true;
            return next;
        }
        next.state = s.ToText();
        return next;
    }

    // The launch shows what this model keeps.
    bool TakenUpBy(const GameView& v) const {
        if (!kept) {
            return !v.resumed.value_or(true) && v.level == level && v.moves == 0;
        }
        return v.resumed.value_or(false) && v.level == level && v.boardState == state &&
               v.undoDepth == static_cast<int32_t>(undo.size()) &&
               v.redoDepth == static_cast<int32_t>(redo.size());
    }
};

std::string RandomStep(std::mt19937& rng) {
    const int kind = static_cast<int>(rng() % 10);
    if (kind < 2) {
        return "key Ctrl+Z";
    }
    if (kind < 3) {
        return "key Ctrl+Y";
    }
    static const char* const kWays[] = {"left", "right", "up", "down"};
    return "drag " + std::to_string(rng() % 6) + " " + std::to_string(rng() % 8) + " " +
           kWays[rng() % 4];
}

TEST(ResumeKillTest, EveryLaunchTakesUpTheBoardTheLastJudgedStepLeft) {
    constexpr int kLaunches = 16;
    constexpr int kSteps = 8;
    TempDir dir("resumekill");
    const std::string prefs = dir.File("prefs.sqlite3");
    std::mt19937 rng(2126);
    std::vector<Model> allowed;
    double delayRange = 0.3;
    int resumedLaunches = 0;
    int midRun = 0;

    for (int launch = 0; launch < kLaunches; ++launch) {
        SCOPED_TRACE("launch " + std::to_string(launch + 1));
        PipedGame game(WORDLOOP_EXE, prefs, dir.File("game.stderr"));
        AutoPlayer player(game);
        try {
            player.EnterGame(/*freshInstall=*/launch == 0);
        } catch (const std::exception& e) {
            FAIL() << e.what() << "\n" << game.StderrText();
        }
        const GameView start = player.view();
        ASSERT_TRUE(start.boardState.has_value());
        Model model = Model::Of(start);
        if (launch > 0) {
            std::optional<Model> match;
            for (const Model& m : allowed) {
                if (!match && m.TakenUpBy(start)) {
                    match = m;
                }
            }
            ASSERT_TRUE(match.has_value())
                << "the launch shows level " << start.level.value_or(0) << ", resumed "
                << start.resumed.value_or(false) << ", " << *start.boardState << ", undo "
                << start.undoDepth.value_or(-1) << ", redo " << start.redoDepth.value_or(-1);
            if (match->kept) {
                model = *match;
                ++resumedLaunches;
            }
        }

        std::vector<std::string> steps;
        for (int i = 0; i < kSteps; ++i) {
            steps.push_back(RandomStep(rng));
        }
        for (const std::string& step : steps) {
            game.Send(step);
            if (step.rfind("key ", 0) == 0) {
                game.Send("wait 0.3");  // a key runs one frame: the glide is still on its way
            }
            game.Send("dump");
        }
        const bool inOrder = launch % 4 == 3 || launch + 1 == kLaunches;
        std::vector<GameView> dumps;
        const auto deadline =
            Clock::now() +
            std::chrono::duration_cast<Clock::duration>(
                inOrder ? std::chrono::duration<double>(120.0)
                        : std::chrono::duration<double>(
                              std::uniform_real_distribution<double>(0.0, delayRange)(rng)));
        while (dumps.size() < steps.size()) {
            const std::optional<std::string> line = game.ReadLineBy(deadline);
            if (!line) {
                break;
            }
            dumps.push_back(GameView::Parse(*line));
        }
        if (inOrder) {
            game.Send("quit");
            EXPECT_EQ(game.CloseAndWait(std::chrono::seconds(30)), 0) << game.StderrText();
        } else {
            game.Kill();
            // Dumps written before the kill and not read yet.
            while (const std::optional<std::string> line = game.ReadLine(std::chrono::seconds(5))) {
                dumps.push_back(GameView::Parse(*line));
            }
        }
        ASSERT_LE(dumps.size(), steps.size());

        // Every dump that came out is the model's step; the kill may have come after the next
        // step's commit too.
        for (std::size_t i = 0; i < dumps.size(); ++i) {
            model = model.After(steps[i]);
            if (!model.complete) {
                ASSERT_EQ(dumps[i].boardState, model.state) << "after '" << steps[i] << "'";
                ASSERT_EQ(dumps[i].undoDepth, static_cast<int32_t>(model.undo.size()))
                    << "after step " << i << " '" << steps[i] << "' moves "
                    << dumps[i].moves.value_or(-1);
                ASSERT_EQ(dumps[i].redoDepth, static_cast<int32_t>(model.redo.size()));
            }
        }
        allowed = {model};
        if (dumps.size() < steps.size()) {
            allowed.push_back(model.After(steps[dumps.size()]));
            ++midRun;
            delayRange *= dumps.empty() ? 1.3 : 1.0;
        } else if (!inOrder) {
            delayRange *= 0.7;
        }
    }

    // The history outlives every launch: undone back to the dealt board and replayed in full.
    PipedGame game(WORDLOOP_EXE, prefs, dir.File("game.stderr"));
    AutoPlayer player(game);
    try {
        player.EnterGame(/*freshInstall=*/false);
    } catch (const std::exception& e) {
        FAIL() << e.what() << "\n" << game.StderrText();
    }
    const Model& last = allowed.front();
    ASSERT_TRUE(last.TakenUpBy(player.view()));
    for (std::size_t i = 0; i < last.undo.size(); ++i) {
        game.Run("key Ctrl+Z");
        game.Run("wait 0.3");
    }
    const GameView dealt = game.Dump();
    EXPECT_EQ(dealt.moves, 0);
    if (!last.undo.empty()) {
        const LevelState deal = LevelState::FromText(last.undo.front());
        for (int32_t y = 0; y < rules::kRows; ++y) {
            EXPECT_EQ(dealt.board.at(static_cast<std::size_t>(y)), deal.grid().Row(y));
        }
    }
    for (std::size_t i = 0; i < last.undo.size() + last.redo.size(); ++i) {
        game.Run("key Ctrl+Y");
        game.Run("wait 0.3");
    }
    EXPECT_EQ(game.Dump().moves, static_cast<int32_t>(last.undo.size() + last.redo.size()));
    game.Send("quit");
    EXPECT_EQ(game.CloseAndWait(std::chrono::seconds(30)), 0) << game.StderrText();
    EXPECT_GE(resumedLaunches, kLaunches / 2) << "most launches should find a board to take up";
    std::printf("%d launches, %d took up a board, %d killed in the middle of their steps\n",
                kLaunches, resumedLaunches, midRun);
}

}  // namespace
}  // namespace wordloop::player
