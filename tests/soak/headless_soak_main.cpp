// The long headless run, run by scripts/soak (never by the tests): the real executable,
// `wordloop --headless --script -`, played by the automated player through its pipes for 5,000
// levels by default. Its resident memory is read at the start, after a warm-up and at the end;
// it must stay flat, since nothing a run keeps may grow with its length.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>

#include "tests/player/AutoPlayer.h"
#include "tests/player/PipedGame.h"
#include "tests/player/TempDir.h"

namespace {

// What the game may still add after its warm-up (allocator and database caches settling).
constexpr int64_t kGrowthBound = 4 << 20;

// The process's resident memory in bytes, from /proc/PID/statm; 0 if it cannot be read.
int64_t ResidentBytesOf(pid_t pid) {
    std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
    int64_t size = 0;
    int64_t resident = 0;
    if (!(statm >> size >> resident)) {
        return 0;
    }
    return resident * static_cast<int64_t>(::sysconf(_SC_PAGESIZE));
}

double Mb(int64_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    int32_t levels = 5000;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--levels" && i + 1 < argc) {
            levels = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "Usage: wl_headless_soak [--levels N]\n");
            return 2;
        }
    }
    if (levels < 2) {
        std::fprintf(stderr, "wl_headless_soak: --levels needs a number of 2 or more\n");
        return 2;
    }
    using namespace wordloop::player;
    TempDir dir("headless-soak");
    PipedGame game(WORDLOOP_EXE, dir.File("prefs.sqlite3"), dir.File("game.stderr"));
    AutoPlayer player(game);
    const int32_t warmUp = std::max(1, levels / 10);
    int64_t start = 0;
    int64_t warm = 0;
    int64_t peak = 0;
    const auto began = std::chrono::steady_clock::now();
    std::printf("headless soak: %d levels through %s\n", levels, WORDLOOP_EXE);
    std::fflush(stdout);
    try {
        player.EnterGame(/*freshInstall=*/true);
        start = ResidentBytesOf(game.pid());
        for (int32_t level = 1; level <= levels; ++level) {
            player.CompleteLevel();
            player.PressNext();
            const int64_t now = ResidentBytesOf(game.pid());
            if (level == warmUp) {
                warm = now;
            }
            if (level >= warmUp) {
                peak = std::max(peak, now);
            }
            if (level % 500 == 0 || level == levels) {
                std::printf("  level %d, resident %.1f MB\n", level, Mb(now));
                std::fflush(stdout);
            }
        }
    } catch (const std::exception& e) {
        std::printf("headless soak: FAILED: %s\n%s\n", e.what(), game.StderrText().c_str());
        return 1;
    }
    const int64_t end = ResidentBytesOf(game.pid());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const int code = game.CloseAndWait(std::chrono::seconds(30));
    std::printf(
        "headless soak: %d levels in %.0f s; resident %.1f MB at the start, %.1f MB after "
        "level %d, %.1f MB at the end (peak after the warm-up %.1f MB)\n",
        levels, seconds, Mb(start), Mb(warm), warmUp, Mb(end), Mb(peak));
    if (code != 0) {
        std::printf("headless soak: FAILED: the game exited with %d\n%s\n", code,
                    game.StderrText().c_str());
        return 1;
    }
    if (peak - warm > kGrowthBound) {
        std::printf("headless soak: FAILED: resident memory grew by %.1f MB after the warm-up\n",
                    Mb(peak - warm));
        return 1;
    }
    std::printf("headless soak: passed\n");
    return 0;
}
