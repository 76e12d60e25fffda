/*
 * Parses the command line, finishes the runs that need no window, and prepares the desktop run for
 * its caller. Help and version return before a lock is taken. After them the instance lock is
 * taken, a named preferences file is checked, and then the script runs headless to its end, or
 * options and lock are handed over with no exit code. The lock must come before the file check.
 * The date override also goes into DailyPlay, as state shared beyond the options.
 */
#include "app/Cli.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <memory>
#include <ostream>

#include "app/AutomationRunner.h"
#include "app/CliApp.h"
#include "platform/headless/HeadlessHarness.h"
#include "platform/sqlite/InstanceLock.h"
#include "platform/sqlite/SqlitePrefs.h"
#include "rules/CalendarDate.h"
#include "services/DailyPlay.h"

namespace wordloop {
namespace {

// A flag added here needs its own slot in ParseCommandLine too: the choice there falls through to
// the slot of --today.
bool TakesValue(const std::string& flag) {
    return flag == "--prefs" || flag == "--script" || flag == "--today";
}

// Returns the script runner's exit code. The caller keeps the instance lock for the whole call.
int RunHeadless(const CliOptions& options, std::istream& in, std::ostream& out, std::ostream& err) {
    std::ifstream file;
    // Opened first, so that an unreadable script ends the run before the preferences are opened.
    // The returned pointer may refer to `file`, which therefore has to live until Run returns.
    std::istream* script = OpenScript(options, in, file, err);
    if (script == nullptr) {
        return 1;
    }
    const std::string prefsPath = options.prefsPath.value_or(engine::DefaultPrefsPath());
    std::unique_ptr<engine::PrefsStore> prefs = engine::OpenSqlitePrefs(prefsPath);
    engine::HeadlessHarness harness(std::move(prefs));
    // The scenes and services are registered before Start, so the start scene is known when the
    // harness starts.
    AssembleWordloop(harness.engine());
    harness.Start();
    // The sound tap holds the harness by reference, as the runner does; the harness is declared
    // earlier and so outlives both.
    automation::ScriptRunner runner(harness, [&harness] { return harness.mixer().TakeOneShots(); });
    return runner.Run(*script, out, err);
}

}  // namespace

bool TakeInstanceLock(const std::string& prefsPath, std::unique_ptr<engine::InstanceLock>& lock,
                      std::ostream& err) {
    // With an empty path there is no file to guard: the run goes on and `lock` is left as it was.
    if (prefsPath.empty()) {
        return true;
    }
    engine::InstanceLock::Result result = engine::InstanceLock::Result::NoFile;
    lock = engine::InstanceLock::Take(prefsPath, result);
    // Only this result refuses the run. Others, NoFile among them, let it go on with whatever Take
    // returned.
    if (result == engine::InstanceLock::Result::HeldElsewhere) {
        err << "wordloop: Wordloop is already running with " << prefsPath
            << "; close it first (two games on one file would undo each other's progress)\n";
        return false;
    }
    return true;
}

std::istream* OpenScript(const CliOptions& options, std::istream& in, std::ifstream& file,
                         std::ostream& err) {
    if (!options.scriptPath || *options.scriptPath == "-") {
        return &in;
    }
    std::error_code ec;
    // On some platforms a folder opens as a stream and fails only at the first read, so it is
    // refused here. With the error_code overload a failed lookup does not throw; a missing file
    // counts as not a folder and is reported by the open below.
    if (std::filesystem::is_directory(*options.scriptPath, ec)) {
        err << "wordloop: cannot read the script '" << *options.scriptPath << "': it is a folder\n";
        return nullptr;
    }
    file.open(*options.scriptPath);
    if (!file) {
        err << "wordloop: cannot read the script '" << *options.scriptPath
            << "': " << std::strerror(errno) << '\n';
        return nullptr;
    }
    return &file;
}

// Stops at the first error, so the result holds either options or one reason. A value has to be
// the next argument: "--prefs=FILE" is not split and is reported as an unknown flag.
CliParseResult ParseCommandLine(const std::vector<std::string>& args) {
    CliOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Only a following word that starts with two dashes is taken for a flag, so the single
        // dash in "--script -" still gets through as a value.
        if (TakesValue(arg)) {
            // A following flag is not a value: "--prefs --headless" lacks its file.
            if (i + 1 >= args.size() || args[i + 1].empty() || (args[i + 1].rfind("--", 0) == 0)) {
                return {std::nullopt, arg + (arg == "--today" ? " needs a value (YYYY-MM-DD)"
                                                              : " needs a value (FILE)")};
            }
            std::optional<std::string>& slot = arg == "--prefs"    ? options.prefsPath
                                               : arg == "--script" ? options.scriptPath
                                                                   : options.today;
            // A filled slot means the flag came earlier; repeating it is an error even with the
            // same value.
            if (slot) {
                return {std::nullopt, arg + " is given twice"};
            }
            // The increment steps over the value, so the loop does not read it as an argument of
            // its own.
            slot = args[++i];
            std::string why;
            // Parsed here just to report a bad date with its reason. The options keep the text,
            // and RunCli parses it again.
            if (arg == "--today" && !rules::CalendarDate::Parse(*slot, &why)) {
                return {std::nullopt, "--today " + *slot + ": " + why};
            }
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg.rfind("-", 0) == 0) {
            return {std::nullopt, "unknown flag '" + arg + "'"};
        } else {
            return {std::nullopt, "unexpected argument '" + arg + "'"};
        }
    }
    return {options, ""};
}

std::string Usage() {
    return "Usage: wordloop [--help] [--version] [--prefs FILE] [--headless] [--script FILE]\n"
           "               [--today YYYY-MM-DD]\n"
           "\n"
           "  --help          show this help and exit\n"
           "  --version       show the version and exit\n"
           "  --prefs FILE    the preferences database to use (default: " +
           engine::DefaultPrefsPath() +
           ")\n"
           "  --headless      run without a window, driven by an automation script\n"
           "                  (--script, or standard input)\n"
           "  --script FILE   run the automation script FILE ('-': standard input), in the\n"
           "                  window or with --headless. The commands are described in\n"
           "                  docs/automation.md.\n"
           "  --today DATE    play as if the local date were DATE (YYYY-MM-DD): the daily\n"
           "                  board, its result and the streak of that day\n";
}

std::optional<int> RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                          std::ostream& err, CliOptions* chosen,
                          std::unique_ptr<engine::InstanceLock>* desktopLock) {
    const CliParseResult parsed = ParseCommandLine(args);
    if (!parsed.options) {
        err << "wordloop: " << parsed.error << '\n' << Usage();
        return kExitUsage;
    }
    const CliOptions& options = *parsed.options;
    if (options.today) {
        // ParseCommandLine has already refused a malformed date. This is set before a scene is
        // built, so a headless game starts with the chosen day.
        DailyPlay::SetToday(rules::CalendarDate::Parse(*options.today));
    }
    if (options.help) {
        out << Usage();
        return 0;
    }
    if (options.version) {
        out << "wordloop " << WORDLOOP_VERSION << '\n';
        return 0;
    }
    // The lock comes first: a game already on the file may be moving it aside right now.
    std::unique_ptr<engine::InstanceLock> lock;
    // A headless run needs the lock for itself. A desktop run takes it only when the caller can
    // receive it, because a lock kept in the local variable would be dropped on return.
    if ((options.headless || desktopLock != nullptr) &&
        !TakeInstanceLock(options.prefsPath.value_or(engine::DefaultPrefsPath()), lock, err)) {
        return automation::kExitFailed;
    }
    // The default path is not checked this way, only one given by --prefs.
    if (options.prefsPath) {
        // A file the user named that is not a preferences database is theirs: never moved.
        const std::string foreign = engine::ForeignPrefsFile(*options.prefsPath);
        // A non-empty string is the reason the file was refused, and is quoted in the message.
        if (!foreign.empty()) {
            err << "wordloop: --prefs " << *options.prefsPath
                << " is not a Wordloop preferences file (" << foreign
                << "); it was left untouched\n";
            return kExitUsage;
        }
    }
    if (options.headless) {
        // `lock` stays in this function's frame, so it is held until the script has ended.
        return RunHeadless(options, in, out, err);
    }
    if (chosen != nullptr) {
        *chosen = options;
    }
    // Moving it out lets the lock outlive this call; the caller must keep it for as long as the
    // game runs.
    if (desktopLock != nullptr) {
        *desktopLock = std::move(lock);
    }
    return std::nullopt;
}

}  // namespace wordloop
