#pragma once
// The `wordloop` command line.
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class InstanceLock;
}

namespace wordloop {

inline constexpr int kExitUsage = 2;

// One game per preferences file: false, after one line on `err`, when another game holds it.
// Taken before anything reads or moves the file.
bool TakeInstanceLock(const std::string& prefsPath, std::unique_ptr<engine::InstanceLock>& lock,
                      std::ostream& err);

struct CliOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<std::string> prefsPath;   // --prefs FILE
    std::optional<std::string> scriptPath;  // --script FILE ("-": standard input)
    std::optional<std::string> today;       // --today YYYY-MM-DD, checked
};

struct CliParseResult {
    std::optional<CliOptions> options;  // empty on error
    std::string error;                  // one line, without the program name
};

// `args` without the program name.
CliParseResult ParseCommandLine(const std::vector<std::string>& args);

std::string Usage();

// The script to run: `file`, opened on --script FILE, or `in` for "-" or no --script. Null
// when the file cannot be read, after one line on `err`.
std::istream* OpenScript(const CliOptions& options, std::istream& in, std::ifstream& file,
                         std::ostream& err);

// Everything but the desktop: errors, --help, --version and headless runs. Returns the exit
// code, or nullopt when the desktop front end should run with `options` (interactive, or
// driven by the script of `options.scriptPath`). Given `lock`, the desktop's run takes the
// instance lock here, before the file is looked at, and hands it over in `lock`.
std::optional<int> RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                          std::ostream& err, CliOptions* options = nullptr,
                          std::unique_ptr<engine::InstanceLock>* lock = nullptr);

}  // namespace wordloop
