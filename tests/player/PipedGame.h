#pragma once
// The real `wordloop` executable, started as `wordloop --headless --script - --prefs FILE` and
// driven through pipes: each command line is written to its standard input as it is needed,
// and each dump read back from its standard output. Its standard error goes to a file.
#include <sys/types.h>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tests/player/GameDriver.h"

namespace wordloop::player {

class PipedGame final : public GameDriver {
  public:
    // `launcher`, when given, is put in front of the command line (as in `setpriv ... --`).
    PipedGame(const std::string& executable, const std::string& prefsPath,
              const std::string& stderrPath, const std::vector<std::string>& launcher = {});
    ~PipedGame() override;
    PipedGame(const PipedGame&) = delete;
    PipedGame& operator=(const PipedGame&) = delete;

    // Writes the line; for `dump`, waits for the dump's line and returns it.
    std::string Run(const std::string& line) override;

    // Writes a line without waiting for anything; false once the game is gone.
    bool Send(const std::string& line);
    // The next line of standard output, or nullopt at its end or after `timeout`.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
    // The same, waiting until `deadline` at most (nothing once it has passed).
    std::optional<std::string> ReadLineBy(std::chrono::steady_clock::time_point deadline);

    // SIGKILL, then reaps the process.
    void Kill();
    // Closes standard input (the end of the script) and waits for the exit code; -1 when the
    // process did not exit by itself (killed by a signal) or does not exit within `timeout`.
    int CloseAndWait(std::chrono::milliseconds timeout);

    std::string StderrText() const;
    // The game's process id (for reading its memory), -1 once it is gone.
    pid_t pid() const { return pid_; }

  private:
    static constexpr std::chrono::milliseconds kDumpTimeout{60000};

    pid_t pid_ = -1;
    int toGame_ = -1;
    int fromGame_ = -1;
    std::string stderrPath_;
    std::string pending_;  // read but not yet returned
    bool outputEnded_ = false;
};

}  // namespace wordloop::player
