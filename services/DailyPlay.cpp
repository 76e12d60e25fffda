/*
 * Keeps two process-wide optional dates, one that overrides the clock and one for the chosen
 * board, and composes the text to share. While no override is set, Today asks the clock on each
 * call, so two calls around midnight can give different days.
 */
#include "services/DailyPlay.h"

#include <ctime>

namespace wordloop {
namespace {

std::optional<rules::CalendarDate>& TodaySlot() {
    static std::optional<rules::CalendarDate> today;
    return today;
}

std::optional<rules::CalendarDate>& ChosenSlot() {
    static std::optional<rules::CalendarDate> chosen;
    return chosen;
}

// Both endings bring their own leading space, and zero takes the plural.
std::string Counted(int32_t n, const char* one, const char* many) {
    return std::to_string(n) + (n == 1 ? one : many);
}

}  // namespace

rules::CalendarDate DailyPlay::Today() {
    if (TodaySlot()) {
        return *TodaySlot();
    }
    // The day as the player's own calendar shows it, time zone and all.
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    if (local == nullptr) {
        // Without a local time the UTC day stands in: 86400 seconds make a day.
        return rules::CalendarDate::FromDayNumber(now / 86400);
    }
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 become 2026 and 12.
    return rules::CalendarDate(local->tm_year + 1900, local->tm_mon + 1, local->tm_mday);
}

void DailyPlay::SetToday(std::optional<rules::CalendarDate> date) {
    TodaySlot() = date;
}

const std::optional<rules::CalendarDate>& DailyPlay::Chosen() {
    return ChosenSlot();
}

void DailyPlay::Choose(std::optional<rules::CalendarDate> date) {
    ChosenSlot() = date;
}

std::string DailyPlay::ShareText(const rules::CalendarDate& date, const DailyResult& result) {
    std::string text =
        "Wordloop daily " + date.ToText() + " \u00B7 " + Counted(result.moves, " move", " moves");
    // With no par or stars both parts drop out, as in "1 move · no hints".
    if (result.par) {
        text += " (par " + std::to_string(*result.par) + ")";
    }
    if (result.stars) {
        text += ' ';
        for (int32_t i = 0; i < *result.stars; ++i) {
            text += "\u2605";
        }
    }
    text += " \u00B7 ";
    text += result.hints == 0 ? std::string("no hints") : Counted(result.hints, " hint", " hints");
    return text;
}

}  // namespace wordloop
