#pragma once
// The moves and hints of every board a player has completed, levels and dailies alike, kept as
// the record "totals" of the "daily" table. A record that does not read starts the totals
// again, after one log line.
#include <cstdint>

namespace engine {
class PrefsStore;
}

namespace wordloop {

struct PlayTotals {
    static constexpr const char* kKey = "totals";

    int64_t moves = 0;
    int64_t hints = 0;

    static PlayTotals Read(const engine::PrefsStore& store);
    // Adds one completed board and stores the totals.
    static void Add(engine::PrefsStore& store, int32_t moves, int32_t hints);
};

}  // namespace wordloop
