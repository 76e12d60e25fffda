// The real executable is killed (SIGKILL) at random moments while the automated player plays:
// mid-frame, mid-move, mid-write. Every next launch must find an intact store holding exactly
// what was stored last, and read exactly that.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "solver/Solver.h"
#include "tests/faults/StoredPrefs.h"
#include "tests/player/AutoPlayer.h"
#include "tests/player/PipedGame.h"
#include "tests/player/TempDir.h"

namespace wordloop::player {
namespace {

using Clock = std::chrono::steady_clock;

// One command and what the store holds once it has run, and between its writes where it
// makes two.
struct Step {
    std::string command;
    PrefsView after;
    std::optional<PrefsView> between = std::nullopt;
};

bool Near(const std::optional<float>& a, const std::optional<float>& b, float tolerance) {
    return a.has_value() == b.has_value() && (!a || std::fabs(*a - *b) <= tolerance);
}

// Integers exactly; volumes within `tolerance` (a slider lands on a pixel, not on a value).
bool Matches(const PrefsView& got, const PrefsView& want, float tolerance) {
    return got.level == want.level && got.tutorialCompleted == want.tutorialCompleted &&
           got.interstCounter == want.interstCounter &&
           Near(got.musicValue, want.musicValue, tolerance) &&
           Near(got.soundValue, want.soundValue, tolerance);
}

std::string Describe(const PrefsView& p) {
    const auto i = [](const std::optional<int32_t>& v) { return v ? std::to_string(*v) : "-"; };
    const auto f = [](const std::optional<float>& v) { return v ? std::to_string(*v) : "-"; };
    return "{level " + i(p.level) + ", tutorial " + i(p.tutorialCompleted) + ", music " +
           f(p.musicValue) + ", sound " + f(p.soundValue) + ", counter " + i(p.interstCounter) +
           "}";
}

// From the menu of a first launch: Play, then Got it on the tutorial.
std::vector<Step> TutorialSteps(PrefsView p) {
    std::vector<Step> steps = {{"tap PlayButton", p}, {"frames 2", p}, {"wait 0.3", p}};
    p.tutorialCompleted = 1;
    steps.push_back({"tap GotItButton", p});
    return steps;
}

// One level: maybe new volumes on the pause panel, the solution's drags, the wait for the
// level-complete panel, and Next.
std::vector<Step> LevelSteps(const GameView& view, std::mt19937& rng) {
    PrefsView p = view.prefs;
    std::vector<Step> steps;
    if (rng() % 3 == 0) {
        steps.push_back({"tap PauseButton", p});
        steps.push_back({"wait 0.3", p});
        for (const char* slider : {"MusicSlider", "SoundSlider"}) {
            std::optional<float>& stored =
                slider == std::string("MusicSlider") ? p.musicValue : p.soundValue;
            // A value the slider does not show already, or moving it would store nothing.
            const float current = stored.value_or(0.7f);
            float value = current;
            while (std::fabs(value - current) < 0.01f) {
                value = static_cast<float>(1 + rng() % 19) / 20.0f;
            }
            stored = value;
            char command[64];
            std::snprintf(command, sizeof command, "slide %s %.2f", slider, value);
            steps.push_back({command, p});
        }
        steps.push_back({"tap PauseCloseButton", p});
        steps.push_back({"wait 0.3", p});
    }
    const Solution solution = Solver::Solve(view.Letters(), view.words);
    for (std::size_t i = 0; i < solution.moves.size(); ++i) {
        const SolverMove& m = solution.moves[i];
        if (i + 1 == solution.moves.size()) {
            p.level = *view.level + 1;
        }
        steps.push_back({"drag " + std::to_string(m.column) + " " + std::to_string(m.row) + " " +
                             DirectionName(m.dir),
                         p});
    }
    steps.push_back({"wait 1.3", p});
    // The fourth Next stores 4, then the new level's set-up asks for the interstitial and
    // stores 0: a kill between the two leaves 4 for the next launch to act on.
    const int32_t counter = p.interstCounter.value_or(0) + 1;
    std::optional<PrefsView> between;
    if (counter >= 4) {
        between = p;
        between->interstCounter = counter;
    }
    p.interstCounter = counter >= 4 ? 0 : counter;
    steps.push_back({"tap NextButton", p, between});
    return steps;
}

enum class KillAt { RandomMoment, RightAfterLevelStored, WhenIdle };

// Sends every step, each followed by a dump, and kills the game at the chosen moment; returns
// the dumps that came out before it died.
std::vector<GameView> RunAndKill(PipedGame& game, const std::vector<Step>& steps, KillAt at,
                                 std::chrono::microseconds delay, const PrefsView& before) {
    for (const Step& step : steps) {
        game.Send(step.command);
        game.Send("dump");
    }
    std::vector<GameView> dumps;
    const auto deadline =
        Clock::now() +
        (at == KillAt::RandomMoment
             ? std::chrono::duration_cast<Clock::duration>(delay)
             : std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(120)));
    for (;;) {
        const std::optional<std::string> line = game.ReadLineBy(deadline);
        if (!line) {
            break;
        }
        dumps.push_back(GameView::Parse(*line));
        if (at == KillAt::RightAfterLevelStored && dumps.back().prefs.level != before.level) {
            break;
        }
        if (dumps.size() == steps.size()) {
            break;  // everything ran: the game now waits for input
        }
    }
    game.Kill();
    while (const std::optional<std::string> line = game.ReadLine(std::chrono::seconds(5))) {
        dumps.push_back(GameView::Parse(*line));
    }
    return dumps;
}

TEST(KillTest, EveryLaunchReadsWhatWasStoredLast) {
    constexpr int kLaunches = 30;
    TempDir dir("kill");
    const std::string prefs = dir.File("prefs.sqlite3");
    std::mt19937 rng(424242);
    // What the store may hold after the latest kill: what the last dump showed, or what the
    // command after it stores, if the kill came after that command's write.
    std::vector<PrefsView> allowed = {PrefsView{}};
    // Kill delays adapt to the machine: shorter when the kills come too late, longer when
    // they come before anything has run.
    double delayRange = 0.3;
    int midRun = 0;
    int cutWrites = 0;
    int32_t highestLevel = 1;

    for (int launch = 0; launch < kLaunches; ++launch) {
        SCOPED_TRACE("launch " + std::to_string(launch + 1));
        const StoredPrefs stored = ReadStoredPrefs(prefs, dir.File("scratch"));
        ASSERT_TRUE(stored.intact) << stored.problem;
        ASSERT_EQ(CheckPlausible(stored.values), "");
        cutWrites += stored.journalLeft ? 1 : 0;
        bool allowedValue = false;
        std::string choices;
        for (const PrefsView& a : allowed) {
            allowedValue = allowedValue || Matches(stored.values, a, 0.01f);
            choices += " " + Describe(a);
        }
        ASSERT_TRUE(allowedValue) << "stored " << Describe(stored.values) << ", expected one of"
                                  << choices;

        PipedGame game(WORDLOOP_EXE, prefs, dir.File("game.stderr"));
        game.Run("frames 1");
        const GameView menu = game.Dump();
        ASSERT_EQ(menu.scene, "Menu");
        ASSERT_TRUE(Matches(menu.prefs, stored.values, 1e-6f))
            << "the launch reads " << Describe(menu.prefs) << " from a store holding "
            << Describe(stored.values);

        std::vector<Step> steps;
        PrefsView before = menu.prefs;
        try {
            if (menu.prefs.tutorialCompleted.value_or(0) == 0) {
                steps = TutorialSteps(menu.prefs);
            } else {
                AutoPlayer player(game);
                player.EnterGame(/*freshInstall=*/false);
                highestLevel = std::max(highestLevel, *player.view().level);
                if (launch % 3 == 1) {
                    player.CompleteLevel();
                    player.PressNext();
                }
                player.Refresh();
                before = player.view().prefs;
                steps = LevelSteps(player.view(), rng);
            }
        } catch (const std::exception& e) {
            FAIL() << e.what() << "\n" << game.StderrText();
        }

        const int mode = static_cast<int>(rng() % 10);
        const KillAt at = mode < 7   ? KillAt::RandomMoment
                          : mode < 9 ? KillAt::RightAfterLevelStored
                                     : KillAt::WhenIdle;
        const auto delay = std::chrono::microseconds(static_cast<int64_t>(
            std::uniform_real_distribution<double>(0.0, delayRange)(rng) * 1e6));
        const std::vector<GameView> dumps = RunAndKill(game, steps, at, delay, before);

        ASSERT_LE(dumps.size(), steps.size());
        for (std::size_t i = 0; i < dumps.size(); ++i) {
            ASSERT_TRUE(Matches(dumps[i].prefs, steps[i].after, 0.01f))
                << "after '" << steps[i].command << "' the game holds " << Describe(dumps[i].prefs)
                << ", expected " << Describe(steps[i].after);
        }
        const std::size_t done = dumps.size();
        allowed = {done == 0 ? before : dumps.back().prefs};
        if (done < steps.size()) {
            allowed.push_back(steps[done].after);
            if (steps[done].between) {
                allowed.push_back(*steps[done].between);
            }
        }
        if (at == KillAt::RandomMoment) {
            delayRange *= done == 0 ? 1.3 : (done == steps.size() ? 0.7 : 1.0);
        }
        midRun += done > 0 && done < steps.size() ? 1 : 0;
    }

    // The last launch reads the last store, plays a level and quits in order.
    const StoredPrefs stored = ReadStoredPrefs(prefs, dir.File("scratch"));
    ASSERT_TRUE(stored.intact) << stored.problem;
    PipedGame game(WORDLOOP_EXE, prefs, dir.File("game.stderr"));
    AutoPlayer player(game);
    try {
        player.EnterGame(/*freshInstall=*/false);
        EXPECT_EQ(player.view().level, stored.values.level.value_or(1));
        player.CompleteLevel();
        player.PressNext();
        game.Run("tap PauseButton");
        game.Run("wait 0.3");
        game.Run("tap QuitButton");
    } catch (const std::exception& e) {
        FAIL() << e.what() << "\n" << game.StderrText();
    }
    EXPECT_EQ(game.CloseAndWait(std::chrono::seconds(30)), 0) << game.StderrText();
    std::printf(
        "%d launches killed, %d in the middle of their commands, %d in a write; up to "
        "level %d\n",
        kLaunches, midRun, cutWrites, highestLevel);
}

}  // namespace
}  // namespace wordloop::player
