// The `wordloop` executable: the desktop game, or a headless run driven by a script.
#include <iostream>
#include <string>
#include <vector>

#include "app/Cli.h"
#include "app/CliApp.h"
#include "platform/engine/SqlitePrefs.h"

#ifdef WORDLOOP_HAVE_SDL
#include "platform/sdl/Desktop.h"
#endif

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        wordloop::CliOptions options;
        if (const auto code = wordloop::RunCli(args, std::cin, std::cout, std::cerr, &options)) {
            return *code;
        }
#ifdef WORDLOOP_HAVE_SDL
        // ---- The desktop front end: its one call site. ----
        return engine::sdl::RunDesktop(options.prefsPath.value_or(engine::DefaultPrefsPath()),
                                       &wordloop::AssembleWordloop);
#else
        std::cerr << "wordloop: desktop front end not built\n";
        return 1;
#endif
    } catch (const std::exception& e) {
        std::cerr << "wordloop: error: " << e.what() << '\n';
        return 1;
    }
}
