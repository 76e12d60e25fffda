// The `wordloop` executable: the desktop game, or a run driven by a script (in the window or
// headless).
#include <csignal>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/AutomationRunner.h"
#include "app/Cli.h"
#include "app/CliApp.h"
#include "platform/sqlite/InstanceLock.h"
#include "platform/sqlite/SqlitePrefs.h"

#ifdef WORDLOOP_HAVE_SDL
#include "platform/sdl/Desktop.h"

namespace {

// The window, interactive or driven by the script of --script.
// `options` come with the instance lock already held.
int RunDesktop(const wordloop::CliOptions& options) {
    engine::sdl::DesktopOptions desktop;
    desktop.prefsPath = options.prefsPath.value_or(engine::DefaultPrefsPath());
    if (!options.scriptPath) {
        return engine::sdl::RunDesktop(desktop, &wordloop::AssembleWordloop);
    }
    // The script is opened before the window, so an unreadable one fails at once.
    std::ifstream file;
    std::istream* script = wordloop::OpenScript(options, std::cin, file, std::cerr);
    if (script == nullptr) {
        return 1;
    }
    using wordloop::automation::ScriptRunner;
    return engine::sdl::RunDesktop(desktop, &wordloop::AssembleWordloop,
                                   [script](engine::sdl::DesktopDriver& driver) {
                                       ScriptRunner runner(
                                           driver, [&driver] { return driver.TakeOneShots(); },
                                           ScriptRunner::Screenshots::Available);
                                       return runner.Run(*script, std::cout, std::cerr);
                                   });
}

}  // namespace
#endif

int main(int argc, char** argv) {
    // A reader that goes away (a closed pipe) is an output error like any other: exit 1.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        wordloop::CliOptions options;
        // Held until the game has ended, whichever front end runs.
        std::unique_ptr<engine::InstanceLock> lock;
        if (const auto code =
                wordloop::RunCli(args, std::cin, std::cout, std::cerr, &options, &lock)) {
            return *code;
        }
#ifdef WORDLOOP_HAVE_SDL
        // ---- The desktop front end: its one call site. ----
        return RunDesktop(options);
#else
        std::cerr << "wordloop: desktop front end not built\n";
        return 1;
#endif
    } catch (const std::exception& e) {
        std::cerr << "wordloop: error: " << e.what() << '\n';
        return 1;
    }
}
