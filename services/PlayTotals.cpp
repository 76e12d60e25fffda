/*
 * Keeps two running sums in one text record, such as "WLT1 120 7" for 120 moves and 7 hints. Add
 * reads the record, adds to both sums and writes it back whole, so a missing or rejected record
 * counts as zeros and the next Add replaces it.
 */
#include "services/PlayTotals.h"

#include <charconv>
#include <optional>
#include <set>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "services/DailyRecords.h"

namespace wordloop {
namespace {

constexpr std::string_view kVersion = "WLT1 ";

std::optional<PlayTotals> Parse(std::string_view text) {
    if (!text.starts_with(kVersion)) {
        return std::nullopt;
    }
    text.remove_prefix(kVersion.size());
    PlayTotals totals;
    const char* end = text.data() + text.size();
    const auto moves = std::from_chars(text.data(), end, totals.moves);
    // A space must follow the first number directly; from_chars skips no blanks, so a second space
    // fails the next parse.
    if (moves.ec != std::errc() || moves.ptr == end || *moves.ptr != ' ') {
        return std::nullopt;
    }
    const auto hints = std::from_chars(moves.ptr + 1, end, totals.hints);
    // The second number must end the text, and negatives, which from_chars accepts, are refused.
    if (hints.ec != std::errc() || hints.ptr != end || totals.moves < 0 || totals.hints < 0) {
        return std::nullopt;
    }
    return totals;
}

}  // namespace

PlayTotals PlayTotals::Read(const engine::PrefsStore& store) {
    const std::optional<std::string> text = store.GetText(DailyRecords::kTable, kKey);
    if (!text) {
        return {};
    }
    if (const std::optional<PlayTotals> totals = Parse(*text)) {
        return *totals;
    }
    // Each distinct bad text is logged once per process, however often it is read.
    static std::set<std::string> reported;
    if (reported.insert(*text).second) {
        engine::Log::Line("Ignored the totals record: not a record of version WLT1");
    }
    return {};
}

void PlayTotals::Add(engine::PrefsStore& store, int32_t moves, int32_t hints) {
    PlayTotals totals = Read(store);
    totals.moves += moves;
    totals.hints += hints;
    store.SetText(
        DailyRecords::kTable, kKey,
        std::string(kVersion) + std::to_string(totals.moves) + ' ' + std::to_string(totals.hints));
}

}  // namespace wordloop
