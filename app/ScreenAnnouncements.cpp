#include "app/ScreenAnnouncements.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace wordloop {
namespace {

using Description = engine::ScreenDescription;

std::string Count(std::size_t n, const std::string& one, const std::string& many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::size_t FoundCount(const Description& d) {
    return static_cast<std::size_t>(
        std::count_if(d.words.begin(), d.words.end(), [](const auto& w) { return w.found; }));
}

bool SameBoard(const Description& a, const Description& b) {
    return a.columns == b.columns && a.rows == b.rows && a.cells.size() == b.cells.size() &&
           a.cells.size() == static_cast<std::size_t>(a.columns * a.rows);
}

// The letters of a row (`row` true) or column, in reading order.
std::string Line(const Description& d, bool row, int32_t index) {
    std::string line;
    const int32_t length = row ? d.columns : d.rows;
    for (int32_t i = 0; i < length; ++i) {
        const int32_t x = row ? i : index;
        const int32_t y = row ? index : i;
        line += d.cells.at(static_cast<std::size_t>(y * d.columns + x)).letter;
    }
    return line;
}

// "moved right" when `after` is `before` shifted one cell toward the end (right, down), "moved
// left" or "moved up" the other way; nothing when it is neither.
std::optional<std::string> Shift(const std::string& before, const std::string& after, bool row) {
    if (before.size() < 2 || before == after) {
        return std::nullopt;
    }
    const std::string towardEnd = before.back() + before.substr(0, before.size() - 1);
    const std::string towardStart = before.substr(1) + before.front();
    if (after == towardEnd) {
        return std::string(row ? "right" : "down");
    }
    if (after == towardStart) {
        return std::string(row ? "left" : "up");
    }
    return std::nullopt;
}

// "Row 3 moved right" when exactly one line changed by one shift (rows and columns counted from
// 1, as a player would).
std::optional<std::string> ShiftedLine(const Description& before, const Description& after) {
    for (const bool row : {true, false}) {
        const int32_t lines = row ? after.rows : after.columns;
        std::optional<int32_t> changed;
        int32_t changes = 0;
        for (int32_t i = 0; i < lines; ++i) {
            if (Line(before, row, i) != Line(after, row, i)) {
                changed = i;
                ++changes;
            }
        }
        if (changes != 1) {
            continue;
        }
        if (const auto way = Shift(Line(before, row, *changed), Line(after, row, *changed), row)) {
            return std::string(row ? "Row " : "Column ") + std::to_string(*changed + 1) +
                   " moved " + *way;
        }
    }
    return std::nullopt;
}

bool SameWords(const Description& a, const Description& b) {
    return a.words.size() == b.words.size() &&
           std::equal(a.words.begin(), a.words.end(), b.words.begin(),
                      [](const auto& x, const auto& y) { return x.text == y.text; });
}

void WordChanges(const Description& before, const Description& after,
                 std::vector<std::string>& out) {
    const std::string total = "of " + Count(after.words.size(), "word", "words");
    for (std::size_t i = 0; i < after.words.size(); ++i) {
        const auto& word = after.words[i];
        if (word.found == before.words[i].found) {
            continue;
        }
        out.push_back(word.text + (word.found ? " found, " : " no longer found, ") +
                      std::to_string(FoundCount(after)) + " " + total);
    }
}

}  // namespace

std::vector<std::string> AnnounceChange(const Description& before, const Description& after) {
    std::vector<std::string> out;
    // The level number moves on as the level completes; the next level's board comes with Next.
    const bool newLevel =
        !after.words.empty() && (!SameWords(before, after) || before.scene != after.scene ||
                                 (after.level != before.level && !after.complete));
    if (newLevel) {
        out.push_back("Level " + std::to_string(after.level) + ", " +
                      Count(after.words.size(), "word", "words"));
    } else if (!after.words.empty()) {
        if (SameBoard(before, after)) {
            if (const auto shift = ShiftedLine(before, after)) {
                out.push_back(*shift);
            }
        }
        WordChanges(before, after, out);
    }
    if (after.complete && !before.complete) {
        out.push_back("Level complete in " +
                      Count(static_cast<std::size_t>(after.moves), "move", "moves"));
    }
    // The level-complete panel was told of as the level completed.
    if (after.panel != before.panel && !after.panel.empty() && !after.complete) {
        out.push_back(after.panel);
    }
    if (after.hint != before.hint && !after.hint.empty()) {
        out.push_back(after.hint);
    }
    return out;
}

}  // namespace wordloop
