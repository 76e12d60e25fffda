#pragma once
// A virtual display of the tests' own, for the game's real window.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace wordloop::desktop_test {

// The screen is taller than most windows need: the window takes 85% of it.
inline constexpr const char* kScreen = "1000x1400x24";

// An Xvfb server of our own on the first free display.
class VirtualDisplay {
  public:
    // With `framebufferDir`, the server keeps its screen's pixels in an XWD file there
    // (Xvfb_screen0), always current, so a test can read exactly what the screen shows.
    explicit VirtualDisplay(const std::string& framebufferDir = {}) {
        using namespace std::chrono_literals;
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The duplicate on descriptor 3 stays open in the server (dup2 clears close-on-exec,
        // even where the pipe's end already is 3).
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<const char*> argv = {"Xvfb",  "-displayfd", "3",   "-screen", "0",
                                         kScreen, "-nolisten",  "tcp", "-noreset"};
        if (!framebufferDir.empty()) {
            argv.push_back("-fbdir");
            argv.push_back(framebufferDir.c_str());
        }
        argv.push_back(nullptr);
        const bool spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr,
                                          const_cast<char**>(argv.data()), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (!spawned) {
            pid_ = -1;
            close(fds[0]);
            return;
        }
        // Xvfb writes the display's number, then a newline in a second write, once it accepts
        // connections. The pipe stays open until the whole line is read: a server whose newline
        // meets a closed pipe stops with a fatal error, and the game would find no display.
        std::string line;
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (line.find('\n') == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            pollfd p{fds[0], POLLIN, 0};
            char buf[32];
            ssize_t n = 0;
            if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0 ||
                (n = read(fds[0], buf, sizeof buf)) <= 0) {
                break;
            }
            line.append(buf, static_cast<std::size_t>(n));
        }
        close(fds[0]);
        if (const auto nl = line.find('\n'); nl != std::string::npos && nl > 0) {
            display_ = ":" + line.substr(0, nl);
        }
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Empty when no display could start.
    const std::string& name() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace wordloop::desktop_test
