#pragma once

#include <cstdint>

#include "rules/BoardSize.h"

namespace wordloop {

// The game's fixed tuning. One shared record is handed out by Config::GetSettings and
// never changes afterwards.
struct Settings {
    int32_t boardRows = rules::kRows;
    int32_t boardCols = rules::kCols;
    // Distances between neighbouring tile positions, in user-interface units.
    int32_t pieceWidth = 160;
    int32_t pieceHeight = 160;
    // Interstitial counter value at or above which a level set-up shows an ad.
    int32_t adInterstThreshold = 4;
};

}  // namespace wordloop
