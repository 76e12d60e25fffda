#pragma once
// What the window's daily test needs beside the play tests' fixture: the day's board solved by
// the script's drags, where the daily's buttons lie, and the clipboard read by another client.
#include <SDL.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/AutomationRunner.h"
#include "app/AutomationScene.h"
#include "app/CliApp.h"
#include "content/DailyBoard.h"
#include "platform/engine/Log.h"
#include "platform/headless/HeadlessHarness.h"
#include "rules/LevelState.h"
#include "services/DailyPlay.h"
#include "solver/SolutionSearch.h"

namespace wordloop::desktop_test {

inline const rules::CalendarDate kDailyToday(2026, 12, 26);

// The script's drags that solve the day's board from its deal.
inline std::string SolvingDrags() {
    const DailyBoard board = DailyBoard::For(kDailyToday);
    const auto solution = SolutionSearch::Solve(rules::LevelState(board.words, board.letters),
                                                SolutionSearch::kGameSteps);
    std::string script;
    const char* names[] = {"left", "right", "up", "down"};
    for (const rules::Move& m : solution.value()) {
        script += "drag " + std::to_string(m.column) + " " + std::to_string(m.row) + " " +
                  names[static_cast<int>(m.dir)] + "\n";
    }
    return script;
}

// Where the daily's buttons lie on the canvas, from the real scenes run headless through the
// same steps; panels measured once they have slid in.
inline std::map<std::string, engine::Vec2> DailyButtonCentres() {
    engine::Log::SetEchoToStderr(false);
    DailyPlay::SetToday(kDailyToday);
    engine::HeadlessHarness h;
    AssembleWordloop(h.engine());
    h.Start();
    h.engine().prefs().SetInt("tutorial_completed", 1);
    std::map<std::string, engine::Vec2> at;
    const auto run = [&](const std::string& script, std::initializer_list<const char*> names) {
        std::istringstream in(script);
        std::ostringstream out;
        std::ostringstream err;
        automation::ScriptRunner(h, {}).Run(in, out, err);
        for (const char* name : names) {
            const engine::SceneObject* o = automation::FindTopmostShown(h.engine(), name);
            if (o == nullptr) {
                throw std::runtime_error(std::string("no shown ") + name);
            }
            at[name] = o->transform().WorldGeometry().center;
        }
    };
    run("frames 2\n", {"DailyButton", "StatsButton"});
    run("tap DailyButton\nwait 0.6\n", {"DailyDay0"});
    run("tap DailyDay0\nframes 3\n" + SolvingDrags() + "wait 1.6\n", {"ShareButton", "NextButton"});
    DailyPlay::SetToday(std::nullopt);
    return at;
}

// The clipboard as another program on the display reads it. The game must keep running frames
// meanwhile: it answers the request from its event loop.
inline std::string ReadClipboard(const std::string& display) {
    setenv("DISPLAY", display.c_str(), 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return std::string("(no video: ") + SDL_GetError() + ")";
    }
    char* text = SDL_GetClipboardText();
    std::string result = text != nullptr ? text : "";
    SDL_free(text);
    SDL_Quit();
    return result;
}

}  // namespace wordloop::desktop_test
