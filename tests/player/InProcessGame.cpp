/*
 * Runs each command line by parsing it and executing it on a headless harness in the same process,
 * and turns a parse error, a failed command or a finished script into GameGone.
 */
#include "tests/player/InProcessGame.h"

#include <sstream>
#include <variant>

#include "app/AutomationScript.h"
#include "app/CliApp.h"

namespace wordloop::player {

// The runner works on the harness, so the harness is initialised first; the application is
// assembled before the engine starts.
InProcessGame::InProcessGame(std::unique_ptr<engine::PrefsStore> prefs)
    : harness_(std::move(prefs)), runner_(harness_, [this] { return TakeOneShots(); }) {
    AssembleWordloop(harness_.engine());
    harness_.Start();
}

std::vector<std::string> InProcessGame::TakeOneShots() {
    return harness_.mixer().TakeOneShots();
}

void InProcessGame::ForgetHeardSounds() {
    harness_.mixer().Clear();
}

std::string InProcessGame::Run(const std::string& line) {
    if (runner_.finished()) {
        throw GameGone("the game has ended; cannot run '" + line + "'");
    }
    const automation::ParsedLine parsed = automation::ParseLine(line);
    if (const auto* bad = std::get_if<automation::ParseError>(&parsed)) {
        throw GameGone("'" + line + "': " + bad->reason);
    }
    const auto* command = std::get_if<automation::Command>(&parsed);
    // A line that parses to neither an error nor a command does nothing and prints nothing.
    if (command == nullptr) {
        return {};
    }
    std::ostringstream out;
    if (const auto error = runner_.Execute(*command, out)) {
        throw GameGone("'" + line + "': " + *error);
    }
    std::string printed = out.str();
    if (!printed.empty() && printed.back() == '\n') {
        printed.pop_back();
    }
    return printed;
}

}  // namespace wordloop::player
