#include "solver/LetterGrid.h"

#include <stdexcept>

namespace wordloop {

LetterGrid::LetterGrid(const std::vector<std::string>& letters) {
    if (letters.size() < static_cast<std::size_t>(kCells)) {
        throw std::invalid_argument("LetterGrid needs 48 letters, got " +
                                    std::to_string(letters.size()));
    }
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        if (letters[i].size() != 1) {
            throw std::invalid_argument("LetterGrid: letter " + std::to_string(i) + " is \"" +
                                        letters[i] + "\", not one character");
        }
        tiles_[i].letter = letters[i][0];
    }
}

std::size_t LetterGrid::Index(int32_t x, int32_t y) {
    if (x < 0 || x >= kCols || y < 0 || y >= kRows) {
        throw std::out_of_range("LetterGrid: cell [" + std::to_string(x) + ", " +
                                std::to_string(y) + "] is outside the 6 x 8 grid");
    }
    return static_cast<std::size_t>(y * kCols + x);
}

char LetterGrid::Letter(int32_t x, int32_t y) const {
    return tiles_[Index(x, y)].letter;
}

std::string_view LetterGrid::LetterAt(int32_t x, int32_t y) const {
    return std::string_view(&tiles_[Index(x, y)].letter, 1);
}

int32_t LetterGrid::Mark(int32_t x, int32_t y) const {
    return tiles_[Index(x, y)].mark;
}

void LetterGrid::SetMark(int32_t x, int32_t y, int32_t wordIndex) {
    tiles_[Index(x, y)].mark = wordIndex;
}

std::string LetterGrid::Row(int32_t y) const {
    std::string row;
    for (int32_t x = 0; x < kCols; ++x) {
        row += Letter(x, y);
    }
    return row;
}

std::string LetterGrid::Column(int32_t x) const {
    std::string column;
    for (int32_t y = 0; y < kRows; ++y) {
        column += Letter(x, y);
    }
    return column;
}

void LetterGrid::Apply(const SolverMove& move) {
    static_cast<void>(Index(move.column, move.row));  // the pressed tile must be on the board
    switch (move.dir) {
        case Direction::Right: {  // A B C D E F -> F A B C D E
            const Tile head = tiles_[Index(kCols - 1, move.row)];
            for (int32_t x = kCols - 1; x > 0; --x) {
                tiles_[Index(x, move.row)] = tiles_[Index(x - 1, move.row)];
            }
            tiles_[Index(0, move.row)] = head;
            break;
        }
        case Direction::Left: {  // A B C D E F -> B C D E F A
            const Tile head = tiles_[Index(0, move.row)];
            for (int32_t x = 0; x < kCols - 1; ++x) {
                tiles_[Index(x, move.row)] = tiles_[Index(x + 1, move.row)];
            }
            tiles_[Index(kCols - 1, move.row)] = head;
            break;
        }
        case Direction::Up: {  // toward row 0: A..H -> B C D E F G H A
            const Tile head = tiles_[Index(move.column, 0)];
            for (int32_t y = 0; y < kRows - 1; ++y) {
                tiles_[Index(move.column, y)] = tiles_[Index(move.column, y + 1)];
            }
            tiles_[Index(move.column, kRows - 1)] = head;
            break;
        }
        case Direction::Down: {  // A..H -> H A B C D E F G
            const Tile head = tiles_[Index(move.column, kRows - 1)];
            for (int32_t y = kRows - 1; y > 0; --y) {
                tiles_[Index(move.column, y)] = tiles_[Index(move.column, y - 1)];
            }
            tiles_[Index(move.column, 0)] = head;
            break;
        }
    }
}

MatchResult LetterGrid::Evaluate(const std::vector<std::string>& words) {
    // The matcher only asks for cells inside the grid, so these skip the range check.
    const auto letterAt = [this](int32_t x, int32_t y) {
        return std::string_view(&tiles_[static_cast<std::size_t>(y * kCols + x)].letter, 1);
    };
    const auto markAt = [this, &words](int32_t x, int32_t y) {
        const int32_t mark = tiles_[static_cast<std::size_t>(y * kCols + x)].mark;
        if (mark == kNoMark) {
            return TileMark{};
        }
        return TileMark{true, std::string_view(words.at(static_cast<std::size_t>(mark)))};
    };
    MatchResult result = MatchWords(words, kCols, kRows, letterAt, markAt);
    for (Tile& tile : tiles_) {
        tile.mark = kNoMark;
    }
    for (const MatchedCell& cell : result.solvedCells) {
        tiles_[Index(cell.x, cell.y)].mark = static_cast<int32_t>(cell.wordIndex);
    }
    return result;
}

}  // namespace wordloop
