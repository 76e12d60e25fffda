/*
 * Loads the daily table into a map ordered by date, and answers lookups and streaks from that map
 * alone. A record passes through Fields, Count and FromText, which throw on bad text; the
 * constructor catches this, logs it and goes on to the next key. RecordFirst is the one place that
 * adds a day afterwards, to the map and the store together.
 */
#include "services/DailyRecords.h"

#include <set>
#include <stdexcept>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "services/PlayTotals.h"

namespace wordloop {
namespace {

constexpr std::string_view kVersion = "WLD1";
// Nobody finishes a board in a billion moves: more digits than this is a bad record.
constexpr std::size_t kMaxDigits = 9;

std::vector<std::string_view> Fields(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t space = text.find(' ', start);
        // On the last field `space` is npos, and substr cuts the oversized length to what is left.
        // Two spaces in a row give an empty field, which Count refuses.
        fields.push_back(text.substr(start, space - start));
        if (space == std::string_view::npos) {
            return fields;
        }
        start = space + 1;
    }
}

// Accepts just the spelling std::to_string gives a number that is not negative: "0" and "14" pass,
// "014", "+14" and "-1" do not.
int32_t Count(std::string_view field, const char* name) {
    const bool leadingZero = field.size() > 1 && field.front() == '0';
    if (field.empty() || field.size() > kMaxDigits || leadingZero) {
        throw std::invalid_argument(std::string("bad ") + name);
    }
    int32_t value = 0;
    for (const char c : field) {
        if (c < '0' || c > '9') {
            throw std::invalid_argument(std::string("bad ") + name);
        }
        // Nine digits reach 999999999 at most, so this cannot overflow 32 bits.
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<int32_t> MaybeCount(std::string_view field, const char* name) {
    if (field == "-") {
        return std::nullopt;
    }
    return Count(field, name);
}

// One line per bad record and process, however often the records are read.
void ReportBad(const std::string& key, const std::string& why) {
    static std::set<std::string> reported;
    // insert reports true only for a new pair of key and reason, so the same key is logged again
    // if its reason changes.
    if (reported.insert(key + '\n' + why).second) {
        engine::Log::Line("Ignored the daily record " + key + ": " + why);
    }
}

}  // namespace

std::string DailyResult::ToText() const {
    const auto maybe = [](const std::optional<int32_t>& v) {
        return v ? std::to_string(*v) : std::string("-");
    };
    return std::string(kVersion) + ' ' + std::to_string(moves) + ' ' + std::to_string(hints) + ' ' +
           maybe(par) + ' ' + maybe(stars);
}

DailyResult DailyResult::FromText(std::string_view text) {
    const std::vector<std::string_view> fields = Fields(text);
    if (fields.empty() || fields.front() != kVersion) {
        throw std::invalid_argument("not a record of version " + std::string(kVersion));
    }
    if (fields.size() != 5) {
        throw std::invalid_argument("expected 5 fields, found " + std::to_string(fields.size()));
    }
    DailyResult result;
    result.moves = Count(fields[1], "moves");
    result.hints = Count(fields[2], "hints");
    result.par = MaybeCount(fields[3], "par");
    result.stars = MaybeCount(fields[4], "stars");
    // Stars and par come together or not at all: "WLD1 14 0 11 2" reads, "WLD1 14 0 - 2" is
    // refused.
    if (result.stars.has_value() != result.par.has_value() ||
        (result.stars && (*result.stars < 1 || *result.stars > 3))) {
        throw std::invalid_argument("bad stars");
    }
    return result;
}

DailyRecords::DailyRecords(engine::PrefsStore& store) : store_(store) {
    for (const std::string& key : store_.TextKeys(kTable)) {
        // The play totals share this table under a key that is not a date, so they are passed over
        // without a log line.
        if (key == PlayTotals::kKey) {
            continue;
        }
        std::string why;
        const std::optional<rules::CalendarDate> date = rules::CalendarDate::Parse(key, &why);
        // The date must also write back to the very same key, since RecordFirst stores under
        // ToText; another spelling of a day would otherwise claim its place in the map.
        if (!date || date->ToText() != key) {
            ReportBad(key, why.empty() ? "not a date" : why);
            continue;
        }
        try {
            results_.emplace(*date, DailyResult::FromText(store_.GetText(kTable, key).value()));
        } catch (const std::exception& e) {
            ReportBad(key, e.what());
        }
    }
}

std::optional<DailyResult> DailyRecords::Get(const rules::CalendarDate& date) const {
    const auto it = results_.find(date);
    if (it == results_.end()) {
        return std::nullopt;
    }
    return it->second;
}

bool DailyRecords::RecordFirst(const rules::CalendarDate& date, const DailyResult& result) {
    // emplace leaves an existing day alone, so the map decides before the store is touched. A day
    // whose record was ignored at load is absent here and can be recorded anew.
    if (!results_.emplace(date, result).second) {
        return false;
    }
    store_.SetText(kTable, date.ToText(), result.ToText());
    return true;
}

int32_t DailyRecords::Streak(const rules::CalendarDate& today) const {
    // With days 8, 9 and 10 on record and today being 11, counting starts at 10 and gives 3. Once
    // 11 is recorded it gives 4.
    int64_t expected = results_.contains(today) ? today.DayNumber() : today.DayNumber() - 1;
    int32_t streak = 0;
    // Back from today through the days on record, as long as none is missing.
    for (auto it = results_.upper_bound(today); it != results_.begin();) {
        --it;
        if (it->first.DayNumber() != expected) {
            break;
        }
        ++streak;
        --expected;
    }
    return streak;
}

int32_t DailyRecords::BestStreak() const {
    int32_t best = 0;
    int32_t run = 0;
    std::optional<int64_t> previous;
    for (const auto& [date, result] : results_) {
        const int64_t day = date.DayNumber();
        // Days 3, 4 and 6 give runs of 1, 2 and 1, so the best is 2.
        run = previous && *previous + 1 == day ? run + 1 : 1;
        best = std::max(best, run);
        previous = day;
    }
    return best;
}

}  // namespace wordloop
