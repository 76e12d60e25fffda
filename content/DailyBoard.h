#pragma once
// The board of the day: one per calendar day, the same words and the same deal for every player
// on every front end. Everything is drawn from the date by DailyRandom, never by the level's
// sources, and neither the level progression nor the memory of used words is touched.
#include <cstdint>
#include <string>
#include <vector>

#include "rules/CalendarDate.h"

namespace wordloop {

struct DailyBoard {
    rules::CalendarDate date;
    // The level whose row of the level table gives the board its size.
    int32_t bandLevel = 0;
    std::vector<std::string> words;    // in the order the word slots show them
    std::vector<std::string> letters;  // 48, in letter order, no word readable

    // Monday and Tuesday the lightest band, heavier through the week, the heaviest at the
    // weekend.
    static int32_t BandLevelFor(const rules::CalendarDate& date);
    static DailyBoard For(const rules::CalendarDate& date);

    // One line: the date, the words and the letters, for comparing builds.
    std::string ToText() const;
};

}  // namespace wordloop
