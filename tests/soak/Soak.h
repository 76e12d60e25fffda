#pragma once
// A long session in one process: the automated player completes levels 1 to `lastLevel`; on
// every level it first plays random drags and restarts (some in the middle of a glide), so that
// the session sets up at least `setUps` levels and makes at least `moves` moves. The board is
// checked every frame (BoardWatch) and resident memory sampled as it goes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace wordloop::player {

struct SoakPlan {
    int32_t lastLevel = 300;
    int64_t setUps = 3000;
    int64_t moves = 20000;
    uint32_t seed = 1;
    std::string prefsPath;  // the preferences database (made if missing)
    // Resident memory is sampled every this many set-ups; the first tenth of the run warms up.
    int64_t sampleEvery = 50;
};

struct MemorySample {
    int64_t setUps = 0;
    int64_t residentBytes = 0;
};

struct SoakReport {
    int64_t setUps = 0;
    int64_t moves = 0;
    int64_t restarts = 0;
    int64_t randomDrags = 0;
    int64_t interstitials = 0;
    int32_t levelsCompleted = 0;
    double seconds = 0.0;
    std::vector<MemorySample> memory;
    // Resident memory at the end of the warm-up, and the most seen after it.
    int64_t warmResidentBytes = 0;
    int64_t peakResidentBytes = 0;

    int64_t GrowthBytes() const { return peakResidentBytes - warmResidentBytes; }
    std::string Summary() const;
};

// Throws PlayerFault at the first broken invariant or failed check.
SoakReport RunSoak(const SoakPlan& plan,
                   const std::function<void(const std::string&)>& progress = {});

// The process's resident memory, from /proc/self/statm.
int64_t ResidentBytes();

}  // namespace wordloop::player
