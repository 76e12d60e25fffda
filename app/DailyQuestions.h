#pragma once
// What tools ask the browser build about the daily board, and the date its page sets.
#include <string>
#include <string_view>

namespace wordloop::automation {

// "dailyBoards YYYY-MM-DD N": the boards of N days from that date, one line each (as the
// native build's DailyBoard::ToText writes them). Anything else: an answer starting "error: ".
std::string Answer(std::string_view question);

// The page's ?today= value: empty leaves the clock's date; a bad one is logged and ignored.
void UseTodayParameter(const std::string& value);

}  // namespace wordloop::automation
