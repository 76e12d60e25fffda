// The full soak, run by scripts/soak: 3,000 level set-ups and 20,000 moves in one process
// while the automated player completes levels 1 to 300.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "platform/engine/Log.h"
#include "tests/player/TempDir.h"
#include "tests/soak/Soak.h"

namespace {

// What a steady session may still add after its warm-up (allocator and store caches settling).
constexpr int64_t kGrowthBound = 4 << 20;

// Goes to stderr, which keeps stdout for the soak's own progress and result lines.
void Usage() {
    std::fprintf(stderr,
                 "Usage: wl_soak [--levels N] [--setups N] [--moves N] [--seed N] "
                 "[--no-memory-check]\n");
}

}  // namespace

// Exits with 0 when the soak passes, 1 when a check or the memory bound fails and 2 for bad
// arguments, so a calling script can tell a failed run from a wrong call.
int main(int argc, char** argv) {
    wordloop::player::SoakPlan plan;
    bool memoryCheck = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A flag that needs a value but comes last matches no branch below and is reported as
        // incomplete, so argv[++i] stays inside the arguments.
        const bool hasValue = i + 1 < argc;
        if (arg == "--no-memory-check") {
            memoryCheck = false;
        } else if (hasValue && arg == "--levels") {
            plan.lastLevel = std::atoi(argv[++i]);
        } else if (hasValue && arg == "--setups") {
            plan.setUps = std::atoll(argv[++i]);
        } else if (hasValue && arg == "--moves") {
            plan.moves = std::atoll(argv[++i]);
        } else if (hasValue && arg == "--seed") {
            plan.seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else {
            std::fprintf(stderr, "wl_soak: unknown or incomplete argument '%s'\n", arg.c_str());
            Usage();
            return 2;
        }
    }
    // Run divides by lastLevel, so it must be at least 1. atoi gives 0 for text that is no number,
    // so such a --levels value ends here too.
    if (plan.lastLevel < 1 || plan.setUps < 1 || plan.moves < 0) {
        Usage();
        return 2;
    }
    wordloop::player::TempDir dir("soak");
    plan.prefsPath = dir.File("prefs.sqlite3");
    engine::Log::SetEchoToStderr(false);
    std::printf("soak: levels 1 to %d, at least %lld set-ups and %lld moves, seed %u\n",
                plan.lastLevel, static_cast<long long>(plan.setUps),
                static_cast<long long>(plan.moves), plan.seed);
    // Flushed by hand, as stdout is buffered when it goes to a pipe or file and a long run would
    // seem silent.
    std::fflush(stdout);
    try {
        const wordloop::player::SoakReport report =
            wordloop::player::RunSoak(plan, [](const std::string& line) {
                std::printf("  %s\n", line.c_str());
                std::fflush(stdout);
            });
        std::printf("soak: %s\n", report.Summary().c_str());
        // Growth of exactly 4 MiB still passes; 5 MiB fails and is printed as 5120 KiB.
        if (memoryCheck && report.GrowthBytes() > kGrowthBound) {
            std::printf("soak: FAILED: resident memory grew by %lld KiB after the warm-up\n",
                        static_cast<long long>(report.GrowthBytes() / 1024));
            return 1;
        }
    } catch (const std::exception& e) {
        std::printf("soak: FAILED: %s\n", e.what());
        return 1;
    }
    std::printf("soak: passed\n");
    return 0;
}
