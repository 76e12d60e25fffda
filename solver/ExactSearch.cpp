#include "solver/ExactSearch.h"

#include <algorithm>
#include <cstddef>

#include "rules/Reading.h"
#include "solver/SolutionSearch.h"

namespace wordloop {

namespace {

constexpr int32_t kLetters = 26;
constexpr int32_t kLines = rules::kRows + rules::kCols;
// Moves in the beam search's order: each row left and right, then each column up and down.
constexpr int32_t kRowMoves = 2 * rules::kRows;
constexpr int32_t kMoves = kRowMoves + 2 * rules::kCols;

rules::Move MoveOf(int32_t index) {
    if (index < kRowMoves) {
        return rules::Move{0, index / 2,
                           index % 2 == 0 ? rules::Direction::Left : rules::Direction::Right};
    }
    return rules::Move{(index - kRowMoves) / 2, 0,
                       index % 2 == 0 ? rules::Direction::Up : rules::Direction::Down};
}

// The line a move shifts: rows first, then columns.
int32_t LineOf(int32_t index) {
    return index < kRowMoves ? index / 2 : rules::kRows + (index - kRowMoves) / 2;
}

void Shift(std::array<char, rules::kCells>& letters, int32_t index) {
    const int32_t line = LineOf(index);
    const bool back = index % 2 == 0;  // left or up: toward lower indices
    if (line < rules::kRows) {
        char* row = &letters[static_cast<std::size_t>(rules::CellOf(0, line))];
        if (back) {
            std::rotate(row, row + 1, row + rules::kCols);
        } else {
            std::rotate(row, row + rules::kCols - 1, row + rules::kCols);
        }
        return;
    }
    const int32_t x = line - rules::kRows;
    std::array<char, rules::kRows> column{};
    for (int32_t y = 0; y < rules::kRows; ++y) {
        column[static_cast<std::size_t>(y)] =
            letters[static_cast<std::size_t>(rules::CellOf(x, y))];
    }
    for (int32_t y = 0; y < rules::kRows; ++y) {
        const int32_t from = (y + (back ? 1 : rules::kRows - 1)) % rules::kRows;
        letters[static_cast<std::size_t>(rules::CellOf(x, y))] =
            column[static_cast<std::size_t>(from)];
    }
}

}  // namespace

ExactSearch::ExactSearch(const rules::LevelState& start) : start_(start), words_(start.words()) {
    for (std::size_t w = 0; w < words_.size() && w < need_.size(); ++w) {
        for (const char c : words_[w]) {
            if (c >= 'A' && c <= 'Z') {
                ++need_[w][static_cast<std::size_t>(c - 'A')];
            }
        }
    }
    start.grid().ForEachTile([this](int32_t cell, char letter, int32_t, int32_t) {
        root_[static_cast<std::size_t>(cell)] = letter;
    });
    threshold_ = Bound(root_);
    Push(root_);
}

void ExactSearch::Push(const Letters& letters) {
    stack_.push_back(Frame{letters, 0});
}

bool ExactSearch::Reads(const Letters& letters) const {
    for (const std::string& word : words_) {
        const auto length = static_cast<int32_t>(word.size());
        const bool found = rules::VisitReadings(length, [&](int32_t x, int32_t y, auto way) {
            for (int32_t k = 0; k < length; ++k) {
                const int32_t cell =
                    rules::CellOf(x + decltype(way)::dx * k, y + decltype(way)::dy * k);
                if (letters[static_cast<std::size_t>(cell)] != word[static_cast<std::size_t>(k)]) {
                    return false;
                }
            }
            return true;
        });
        if (!found) {
            return false;
        }
    }
    return true;
}

int32_t ExactSearch::Bound(const Letters& letters) const {
    std::array<std::array<int8_t, kLetters>, kLines> have{};
    for (int32_t cell = 0; cell < rules::kCells; ++cell) {
        const char c = letters[static_cast<std::size_t>(cell)];
        if (c >= 'A' && c <= 'Z') {
            const auto l = static_cast<std::size_t>(c - 'A');
            ++have[static_cast<std::size_t>(rules::YOf(cell))][l];
            ++have[static_cast<std::size_t>(rules::kRows + rules::XOf(cell))][l];
        }
    }
    int32_t bound = 0;
    for (std::size_t w = 0; w < words_.size() && w < need_.size(); ++w) {
        const auto length = static_cast<int32_t>(words_[w].size());
        int32_t best = length;
        for (int32_t line = length <= rules::kCols ? 0 : rules::kRows; line < kLines; ++line) {
            int32_t missing = 0;
            for (std::size_t l = 0; l < static_cast<std::size_t>(kLetters); ++l) {
                missing += std::max(0, need_[w][l] - have[static_cast<std::size_t>(line)][l]);
            }
            best = std::min(best, missing);
        }
        bound = std::max(bound, best);
    }
    // Every letter in a line of its own, yet not every word reads: one move at least.
    if (bound == 0 && !Reads(letters)) {
        bound = 1;
    }
    return bound;
}

bool ExactSearch::Allowed(int32_t move) const {
    if (path_.empty()) {
        return true;
    }
    const int32_t last = path_.back();
    const int32_t line = LineOf(move);
    const int32_t lastLine = LineOf(last);
    if (line == lastLine) {
        // Never a move's undo, and a line turned no further than half way round one way:
        // right or down up to half, left or up one short of it.
        if (move != last) {
            return false;
        }
        const int32_t half = (line < rules::kRows ? rules::kCols : rules::kRows) / 2;
        int32_t run = 0;
        for (auto m = path_.rbegin(); m != path_.rend() && *m == move; ++m) {
            ++run;
        }
        return run + 1 <= (move % 2 == 1 ? half : half - 1);
    }
    // Moves of two parallel lines commute: only one of their orders.
    const bool row = line < rules::kRows;
    const bool lastRow = lastLine < rules::kRows;
    return !(row == lastRow && line < lastLine);
}

bool ExactSearch::Run(int64_t steps, int32_t limit) {
    const int64_t stop = spent_ + steps;
    while (!over_ && spent_ < stop) {
        if (threshold_ >= std::min(limit, kMaxDepth + 1)) {
            // Every length below the limit looked through, or as far as the search goes.
            proven_ = limit <= kMaxDepth + 1;
            over_ = true;
            break;
        }
        Frame& frame = stack_.back();
        if (frame.next >= kMoves) {
            stack_.pop_back();
            if (!path_.empty()) {
                path_.pop_back();
            }
            if (stack_.empty()) {
                // No solution of this length: the next one.
                ++threshold_;
                Push(root_);
            }
            continue;
        }
        const int32_t move = frame.next++;
        if (!Allowed(move)) {
            continue;
        }
        ++spent_;
        Letters letters = frame.letters;
        Shift(letters, move);
        const int32_t bound = Bound(letters);
        const auto depth = static_cast<int32_t>(path_.size()) + 1;
        if (depth + bound > threshold_) {
            continue;
        }
        if (bound == 0) {
            std::vector<rules::Move> moves;
            for (const int32_t m : path_) {
                moves.push_back(MoveOf(m));
            }
            moves.push_back(MoveOf(move));
            if (SolutionSearch::Completes(start_, moves)) {
                best_ = std::move(moves);
                over_ = true;
            }
            continue;
        }
        Push(letters);
        path_.push_back(move);
    }
    return over_;
}

}  // namespace wordloop
