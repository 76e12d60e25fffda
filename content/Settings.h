#pragma once

#include <cstdint>

namespace wordloop {

// The game's fixed tuning. One shared record is handed out by Config::GetSettings and
// never changes afterwards.
struct Settings {
    int32_t boardRows = 8;
    int32_t boardCols = 6;
    // Distances between neighbouring tile positions, in user-interface units.
    int32_t pieceWidth = 160;
    int32_t pieceHeight = 160;
    // Interstitial counter value at or above which a level set-up shows an ad.
    int32_t adInterstThreshold = 4;
};

}  // namespace wordloop
