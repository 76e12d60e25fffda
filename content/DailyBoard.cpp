/*
 * Derives a whole board from a calendar date: the date seeds one DailyRandom, which picks the
 * words, shuffles them and deals the letters. The three steps share a single stream, so their
 * order is part of the result. The word lists are input too, since a draw is an index into a list:
 * adding or reordering words can change the board of a given date.
 */
#include "content/DailyBoard.h"

#include <algorithm>
#include <array>

#include "content/Config.h"
#include "content/DailyRandom.h"
#include "rules/Deal.h"
#include "rules/LevelTable.h"
#include "rules/Shuffle.h"

namespace wordloop {
namespace {

// Monday first: levels 26-30 (three 3-letter words), 36-40 (3, 4, 5), 46-50 (3, 3, 4, 4) on
// Friday, 61-65 (3, 3, 4, 4, 5) on Saturday and Sunday.
constexpr std::array<int32_t, 7> kBandLevels = {26, 26, 36, 36, 46, 61, 61};

// Any fixed odd constant spreads neighbouring days apart; this one spells "WLDAILY1".
constexpr uint64_t kSeedSalt = 0x574C4441494C5931ull;

// The multiplier is odd, so multiplying modulo 2^64 is reversible and two different day numbers
// never share a seed.
uint64_t SeedFor(const rules::CalendarDate& date) {
    return kSeedSalt ^ (static_cast<uint64_t>(date.DayNumber()) * 0xD1B54A32D192ED03ull);
}

}  // namespace

int32_t DailyBoard::BandLevelFor(const rules::CalendarDate& date) {
    return kBandLevels.at(static_cast<std::size_t>(date.Weekday()));
}

DailyBoard DailyBoard::For(const rules::CalendarDate& date) {
    DailyBoard board{date, BandLevelFor(date), {}, {}};
    DailyRandom draw(SeedFor(date));
    for (const int32_t length : rules::WordLengths(rules::LevelRowFor(board.bandLevel))) {
        const std::vector<std::string>& list = Config::ListFor(length);
        // Lengths can repeat within a row, so a word already on the board is drawn again; the
        // rejected draw still uses up its number.
        for (;;) {
            const std::string& word =
                list.at(static_cast<std::size_t>(draw.Next(static_cast<int32_t>(list.size()))));
            if (std::find(board.words.begin(), board.words.end(), word) == board.words.end()) {
                board.words.push_back(word);
                break;
            }
        }
    }
    rules::Shuffle(board.words, draw);
    board.letters = rules::Deal(board.words, draw);
    return board;
}

std::string DailyBoard::ToText() const {
    std::string text = date.ToText();
    for (const std::string& word : words) {
        text += ' ' + word;
    }
    text += ' ';
    for (const std::string& letter : letters) {
        text += letter;
    }
    return text;
}

}  // namespace wordloop
