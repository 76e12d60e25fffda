/*
 * Turns one line of script text into a typed command, a skip, or an error with its reason. The
 * line is trimmed, split into words and matched on its first word; each branch checks the word
 * count before it reads an argument, then the values. Whether a named object or a cell exists is
 * not known at this level. No state is kept between lines. The words are views into the caller's
 * text, so names and paths are copied into strings before they leave.
 */
#include "app/AutomationScript.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace wordloop::automation {
namespace {

// Carriage return counts as space, so a line from a file with CRLF endings loses it in Trim. A
// newline does not count and would stay part of a word.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsSpace(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// The words point into `s` and are valid only while its text lives. Runs of spaces, and spaces at
// either end, give no empty words.
std::vector<std::string_view> Split(std::string_view s) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsSpace(s[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < s.size() && !IsSpace(s[i])) {
            ++i;
        }
        if (i > start) {
            words.push_back(s.substr(start, i - start));
        }
    }
    return words;
}

std::string Quote(std::string_view s) {
    return "'" + std::string(s) + "'";
}

// The whole word must be used up, because from_chars stops quietly at the first character it
// cannot take: "12" gives 12, while "12x" and "+5" are refused. A number too large for int64_t is
// refused through `ec`.
std::optional<int64_t> ParseInt(std::string_view s) {
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) {
        return std::nullopt;
    }
    return value;
}

// Plain decimal numbers only ("1", "-2.5", "0.25"): no hex, no exponents, no inf or nan.
std::optional<double> ParseNumber(std::string_view s) {
    // from_chars by itself would accept "1e5" and "inf", so the characters are checked first.
    // Words like "1-2" or "1.2.3" pass this test and fail below, where from_chars stops before
    // their end.
    if (s.empty() || s.find_first_not_of("-.0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    double value = 0.0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The two parts read as one sentence: "press" and "two numbers, X Y" give "press takes two
// numbers, X Y".
ParseError Usage(std::string_view command, std::string_view arguments) {
    return {std::string(command) + " takes " + std::string(arguments)};
}

ParsedLine ParsePoint(std::string_view command, const std::vector<std::string_view>& words,
                      bool press) {
    if (words.size() != 3) {
        return Usage(command, "two numbers, X Y");
    }
    const auto x = ParseNumber(words[1]);
    const auto y = ParseNumber(words[2]);
    // When both words are bad, only X is reported.
    if (!x || !y) {
        return ParseError{Quote(!x ? words[1] : words[2]) + " is not a number"};
    }
    // A screen position must fit the pointer's float coordinates.
    constexpr double kLargest = std::numeric_limits<float>::max();
    // Compared as doubles, before the casts: converting a double beyond the range of float is
    // undefined behaviour.
    if (std::fabs(*x) > kLargest || std::fabs(*y) > kLargest) {
        return ParseError{Quote(std::fabs(*x) > kLargest ? words[1] : words[2]) +
                          " is out of range"};
    }
    const engine::Vec2 p{static_cast<float>(*x), static_cast<float>(*y)};
    if (press) {
        return Command{PressCommand{p}};
    }
    return Command{MoveCommand{p}};
}

// Everything after the command word, for names that may hold spaces ("Piece [0, 1]").
std::string_view RestAfterCommand(std::string_view line, std::string_view command) {
    // Needs a trimmed line that begins with `command`, which holds in ParseLine because the
    // command is the line's first word. Spaces inside the rest are kept as written, which joining
    // the split words again would not do.
    return Trim(line.substr(command.size()));
}

}  // namespace

ParsedLine ParseLine(std::string_view rawLine) {
    const std::string_view line = Trim(rawLine);
    // A '#' starts a comment only at the front of the line; in "tap Item #2" it belongs to the
    // name. Returning on an empty line also ensures that there is a first word to read below.
    if (line.empty() || line.front() == '#') {
        return Skip{};
    }
    const std::vector<std::string_view> words = Split(line);
    const std::string_view command = words.front();

    if (command == "frames") {
        if (words.size() != 2) {
            return Usage(command, "one whole number, N");
        }
        const auto n = ParseInt(words[1]);
        // Zero frames is valid, and the only upper limit set here is that of int64_t.
        if (!n || *n < 0) {
            return ParseError{Quote(words[1]) + " is not a whole number of 0 or more"};
        }
        return Command{FramesCommand{*n}};
    }
    if (command == "wait") {
        if (words.size() != 2) {
            return Usage(command, "one number of seconds, S");
        }
        const auto s = ParseNumber(words[1]);
        if (!s || *s < 0.0) {
            return ParseError{Quote(words[1]) + " is not a number of seconds of 0 or more"};
        }
        return Command{WaitCommand{*s}};
    }
    if (command == "press" || command == "move") {
        return ParsePoint(command, words, command == "press");
    }
    if (command == "release" || command == "dump" || command == "quit") {
        if (words.size() != 1) {
            return ParseError{std::string(command) + " takes no arguments"};
        }
        if (command == "release") {
            return Command{ReleaseCommand{}};
        }
        if (command == "dump") {
            return Command{DumpCommand{}};
        }
        return Command{QuitCommand{}};
    }
    if (command == "tap") {
        // More than two words is fine, as the name may hold spaces; only a missing name is an
        // error.
        if (words.size() < 2) {
            return Usage(command, "an object name, NAME");
        }
        return Command{TapCommand{std::string(RestAfterCommand(line, command))}};
    }
    if (command == "drag") {
        if (words.size() != 4) {
            return Usage(command, "a column, a row and a direction, C R DIR");
        }
        const auto c = ParseInt(words[1]);
        const auto r = ParseInt(words[2]);
        if (!c || !r) {
            return ParseError{Quote(!c ? words[1] : words[2]) + " is not a whole number"};
        }
        // Checked before the casts, which would otherwise turn a huge number into some other cell:
        // 4294967296 would become 0. Negative numbers and cells off the board pass, since the
        // board is not consulted here.
        if (*c < std::numeric_limits<int32_t>::min() || *c > std::numeric_limits<int32_t>::max() ||
            *r < std::numeric_limits<int32_t>::min() || *r > std::numeric_limits<int32_t>::max()) {
            return ParseError{"no cell (" + std::string(words[1]) + ", " + std::string(words[2]) +
                              ")"};
        }
        // Left is only a starting value: the chain below sets the direction or returns an error.
        DragCommand drag{static_cast<int32_t>(*c), static_cast<int32_t>(*r), Direction::Left};
        const std::string_view dir = words[3];
        if (dir == "left") {
            drag.direction = Direction::Left;
        } else if (dir == "right") {
            drag.direction = Direction::Right;
        } else if (dir == "up") {
            drag.direction = Direction::Up;
        } else if (dir == "down") {
            drag.direction = Direction::Down;
        } else {
            return ParseError{Quote(dir) + " is not a direction (left, right, up or down)"};
        }
        return Command{drag};
    }
    if (command == "slide") {
        if (words.size() < 3) {
            return Usage(command, "a slider name and a value, NAME V");
        }
        // The value is the last word and all between it and the command is the name, so "slide
        // Music Volume 0.5" names the slider "Music Volume".
        const std::string_view valueWord = words.back();
        const auto v = ParseNumber(valueWord);
        if (!v || *v < 0.0 || *v > 1.0) {
            return ParseError{Quote(valueWord) + " is not a slider value from 0 to 1"};
        }
        std::string_view name = RestAfterCommand(line, command);
        // The rest of the line ends with the value word, so cutting by length is exact: "Music
        // Volume 0.5" less 3 characters leaves "Music Volume ", and Trim drops the space. With at
        // least three words the name cannot be empty.
        name = Trim(name.substr(0, name.size() - valueWord.size()));
        return Command{SlideCommand{std::string(name), static_cast<float>(*v)}};
    }
    if (command == "key") {
        // A combination must be a single word: "Shift+Up" is accepted, "Shift + Up" is refused for
        // its word count.
        if (words.size() != 2) {
            return Usage(command, "one key name, NAME (Left, Shift+Up, Ctrl+Z, Enter, ...)");
        }
        const std::optional<engine::KeyPress> press = engine::ParseKeyPress(words[1]);
        if (!press) {
            return ParseError{Quote(words[1]) +
                              " is not a key (Left, Right, Up, Down, Enter, Space, Escape, Tab, "
                              "Z, Y or H, after any of Shift+ and Ctrl+)"};
        }
        return Command{KeyCommand{*press}};
    }
    if (command == "screenshot") {
        // The path may hold spaces, like an object name. Whether it can be written is not checked
        // here.
        if (words.size() < 2) {
            return Usage(command, "a file name, FILE");
        }
        return Command{ScreenshotCommand{std::string(RestAfterCommand(line, command))}};
    }
    // Command words are matched exactly, case included, so "Tap" ends up here.
    return ParseError{"unknown command " + Quote(command)};
}

}  // namespace wordloop::automation
