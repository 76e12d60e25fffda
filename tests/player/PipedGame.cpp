/*
 * Starts the game as a child process and talks to it through two pipes, one for its standard input
 * and one for its standard output. Run sends a line and, for a dump, waits in ReadLine, which
 * collects raw bytes in pending_ and hands them out line by line. Kill and CloseAndWait both reap
 * the child and set pid_ to -1, which tells the other methods and the destructor that no process
 * is left to deal with.
 */
#include "tests/player/PipedGame.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace wordloop::player {
namespace {

// Resetting to -1 makes a second call harmless; otherwise it could close an unrelated file that
// had been given the same number.
void CloseFd(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

std::runtime_error SystemError(const std::string& what) {
    return std::runtime_error(what + ": " + std::strerror(errno));
}

}  // namespace

PipedGame::PipedGame(const std::string& executable, const std::string& prefsPath,
                     const std::string& stderrPath, const std::vector<std::string>& launcher)
    : stderrPath_(stderrPath) {
    // A game that dies while we write must not take the test with it.
    std::signal(SIGPIPE, SIG_IGN);
    int in[2];
    int out[2];
    // Close-on-exec leaves the child only the copies dup2 makes. If it inherited the write end of
    // its own input, it would never see the end of the script.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
        throw SystemError("pipe");
    }
    const int err = ::open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (err < 0) {
        throw SystemError("cannot open " + stderrPath);
    }
    std::vector<std::string> args = launcher;
    args.insert(args.end(), {executable, "--headless", "--script", "-", "--prefs", prefsPath});
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not change from here until the exec.
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ < 0) {
        throw SystemError("fork");
    }
    // execv does not search PATH, so the first argument must be a path. It returns only on
    // failure, and _exit then ends the child without running the test process's exit handlers.
    if (pid_ == 0) {
        ::dup2(in[0], STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        ::execv(args.front().c_str(), argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err);
    toGame_ = in[1];
    fromGame_ = out[0];
}

PipedGame::~PipedGame() {
    if (pid_ > 0) {
        Kill();
    }
    CloseFd(toGame_);
    CloseFd(fromGame_);
}

// A pipe may take only part of the text, so the loop goes on from what was written. With SIGPIPE
// ignored, a dead game shows up as a failed write.
bool PipedGame::Send(const std::string& line) {
    if (toGame_ < 0) {
        return false;
    }
    const std::string text = line + "\n";
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(toGame_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<std::string> PipedGame::ReadLineBy(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // Less than a whole millisecond counts as passed, and then even a line already waiting in
    // pending_ is not returned.
    if (left.count() <= 0) {
        return std::nullopt;
    }
    return ReadLine(left);
}

// Buffered lines are served first, even after the output has ended. If one read brings "a\nb", the
// call returns "a" and "b" stays until its newline arrives; an unfinished last line is never
// returned.
std::optional<std::string> PipedGame::ReadLine(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const std::size_t eol = pending_.find('\n');
        if (eol != std::string::npos) {
            std::string line = pending_.substr(0, eol);
            pending_.erase(0, eol + 1);
            return line;
        }
        if (outputEnded_ || fromGame_ < 0) {
            return std::nullopt;
        }
        // Worked out again on every round, so interrupted polls and partial lines cannot stretch
        // the timeout.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return std::nullopt;
        }
        pollfd p{fromGame_, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return std::nullopt;
        }
        char buffer[8192];
        const ssize_t n = ::read(fromGame_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            outputEnded_ = true;
            continue;
        }
        pending_.append(buffer, static_cast<std::size_t>(n));
    }
}

std::string PipedGame::Run(const std::string& line) {
    if (!Send(line)) {
        throw GameGone("the game is gone; cannot send '" + line + "'\n" + StderrText());
    }
    // Only the exact text "dump" waits for a reply, and it takes the next unread line. A dump
    // requested through Send must therefore be read before Run is asked for another.
    if (line != "dump") {
        return {};
    }
    std::optional<std::string> reply = ReadLine(kDumpTimeout);
    if (!reply) {
        throw GameGone("no dump after '" + line + "'\n" + StderrText());
    }
    return *reply;
}

// Forgetting the pid after reaping keeps a later call from signalling a process that has reused
// the number. fromGame_ stays open, so output already written can still be read.
void PipedGame::Kill() {
    if (pid_ <= 0) {
        return;
    }
    ::kill(pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    CloseFd(toGame_);
}

// Polls every 5 ms without blocking. The process is checked before the deadline, so even a zero
// timeout notices a game that has already exited.
int PipedGame::CloseAndWait(std::chrono::milliseconds timeout) {
    CloseFd(toGame_);
    if (pid_ <= 0) {
        return -1;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            pid_ = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            Kill();
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::string PipedGame::StderrText() const {
    std::ifstream in(stderrPath_);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace wordloop::player
