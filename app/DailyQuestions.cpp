/*
 * Handles two text inputs about the daily board: a request for the boards of several days,
 * answered as text, and a date that replaces today's in DailyPlay.
 */
#include "app/DailyQuestions.h"

#include <charconv>

#include "content/DailyBoard.h"
#include "platform/engine/Log.h"
#include "rules/CalendarDate.h"
#include "services/DailyPlay.h"

namespace wordloop::automation {
namespace {

constexpr std::string_view kDailyBoards = "dailyBoards ";
constexpr int kMostDays = 400;

}  // namespace

std::string Answer(std::string_view question) {
    if (!question.starts_with(kDailyBoards)) {
        return "error: unknown question";
    }
    question.remove_prefix(kDailyBoards.size());
    const std::size_t space = question.find(' ');
    std::string why;
    const auto first = rules::CalendarDate::Parse(question.substr(0, space), &why);
    if (!first) {
        return "error: " + why;
    }
    int days = 0;
    // Without a space, space + 1 would wrap to 0 and take the date as the count; an empty count
    // fails the parse below instead.
    const std::string_view count =
        space == std::string_view::npos ? std::string_view() : question.substr(space + 1);
    const auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), days);
    // The check on end refuses trailing text: "7x" yields 7 but stops at the x.
    if (ec != std::errc() || end != count.data() + count.size() || days < 1 || days > kMostDays) {
        return "error: the number of days is not 1 to " + std::to_string(kMostDays);
    }
    std::string answer;
    // The first date is included: a count of 3 gives that date and the two after it.
    for (int i = 0; i < days; ++i) {
        answer += DailyBoard::For(first->Plus(i)).ToText() + '\n';
    }
    return answer;
}

void UseTodayParameter(const std::string& value) {
    if (value.empty()) {
        return;
    }
    std::string why;
    const auto date = rules::CalendarDate::Parse(value, &why);
    if (!date) {
        engine::Log::Line("Ignored ?today=" + value + ": " + why);
        return;
    }
    DailyPlay::SetToday(date);
}

}  // namespace wordloop::automation
