#pragma once
// A program started by a test, with its standard input and output on pipes. The destructor
// ends it (by its own process id) if it is still running.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace wordloop::desktop_test {

class ChildProcess {
  public:
    // `env` entries ("NAME=value") are added to this process's environment, in place of
    // entries of the same name. With `withErrors`, standard error comes on the same pipe as
    // standard output.
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                 bool withErrors = false) {
        int in[2];
        int out[2];
        // Close-on-exec, so that other children (the display server, xdotool) hold no end of
        // these pipes and the program sees the end of its input when this side closes it.
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        if (withErrors) {
            posix_spawn_file_actions_adddup2(&actions, out[1], 2);
        }
        // An inherited entry would win over a later one of the same name (getenv takes the
        // first): a developer's own DISPLAY would get the window.
        std::vector<std::string> environment;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry(*e);
            const std::string name = entry.substr(0, entry.find('=') + 1);
            bool replaced = false;
            for (const auto& mine : env) {
                replaced = replaced || mine.rfind(name, 0) == 0;
            }
            if (!replaced) {
                environment.push_back(entry);
            }
        }
        environment.insert(environment.end(), env.begin(), env.end());
        std::vector<char*> args;
        for (const auto& a : argv) {
            args.push_back(const_cast<char*>(a.c_str()));
        }
        args.push_back(nullptr);
        std::vector<char*> envp;
        for (const auto& e : environment) {
            envp.push_back(const_cast<char*>(e.c_str()));
        }
        envp.push_back(nullptr);
        if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        stdin_ = in[1];
        stdout_ = out[0];
    }
    ~ChildProcess() {
        CloseInput();
        if (stdout_ >= 0) {
            close(stdout_);
        }
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    void Write(const std::string& text) {
        if (stdin_ >= 0) {
            (void)!write(stdin_, text.data(), text.size());
        }
    }
    void CloseInput() {
        if (stdin_ >= 0) {
            close(stdin_);
            stdin_ = -1;
        }
    }
    // The next line of output, or nullopt at its end or after `timeout`.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (true) {
            if (const auto nl = buffer_.find('\n'); nl != std::string::npos) {
                std::string line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            pollfd p{stdout_, POLLIN, 0};
            if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) {
                return std::nullopt;
            }
            char chunk[4096];
            const ssize_t n = read(stdout_, chunk, sizeof chunk);
            if (n <= 0) {
                return std::nullopt;
            }
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }
    // All remaining output lines until the end.
    std::vector<std::string> ReadAll(std::chrono::milliseconds timeout) {
        std::vector<std::string> lines;
        while (auto line = ReadLine(timeout)) {
            lines.push_back(*line);
        }
        return lines;
    }
    // The exit code, or -1 when it did not end in time (it is then killed).
    int Wait(std::chrono::milliseconds timeout) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < until) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            usleep(10000);
        }
        return -1;
    }

  private:
    pid_t pid_ = -1;
    int stdin_ = -1;
    int stdout_ = -1;
    bool exited_ = false;
    std::string buffer_;
};

}  // namespace wordloop::desktop_test
