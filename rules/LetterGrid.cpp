/*
 * Keeps the board as one array of tiles in letter order and turns a column and row into an index
 * for each lookup. A shift moves whole tiles, so identities and marks travel with the letters. The
 * next evaluation reads those carried marks and then replaces them. A mark is an index into the
 * word list, so a grid has to be evaluated with the same list, in the same order, from one
 * evaluation to the next.
 */
#include "rules/LetterGrid.h"

#include <stdexcept>

#include "rules/LineShift.h"

namespace wordloop::rules {

LetterGrid::LetterGrid(const std::vector<std::string>& letters) {
    if (letters.size() < static_cast<std::size_t>(kCells)) {
        throw std::invalid_argument("LetterGrid needs " + std::to_string(kCells) +
                                    " letters, got " + std::to_string(letters.size()));
    }
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        if (letters[i].size() != 1) {
            throw std::invalid_argument("LetterGrid: letter " + std::to_string(i) + " is \"" +
                                        letters[i] + "\", not one character");
        }
        tiles_[i].letter = letters[i][0];
        tiles_[i].id = static_cast<int32_t>(i);
    }
}

std::size_t LetterGrid::Index(int32_t x, int32_t y) {
    if (!InGrid(x, y)) {
        throw std::out_of_range("LetterGrid: cell [" + std::to_string(x) + ", " +
                                std::to_string(y) + "] is outside the grid");
    }
    return static_cast<std::size_t>(CellOf(x, y));
}

char LetterGrid::Letter(int32_t x, int32_t y) const {
    return tiles_[Index(x, y)].letter;
}

std::string_view LetterGrid::LetterAt(int32_t x, int32_t y) const {
    // The view points into the tile itself, so it must not outlive the grid and shows whichever
    // letter stands on this cell later.
    return std::string_view(&tiles_[Index(x, y)].letter, 1);
}

int32_t LetterGrid::Mark(int32_t x, int32_t y) const {
    return tiles_[Index(x, y)].mark;
}

void LetterGrid::SetMark(int32_t x, int32_t y, int32_t wordIndex) {
    tiles_[Index(x, y)].mark = wordIndex;
}

int32_t LetterGrid::TileId(int32_t x, int32_t y) const {
    return tiles_[Index(x, y)].id;
}

void LetterGrid::SetTile(int32_t x, int32_t y, char letter, int32_t id, int32_t mark) {
    tiles_[Index(x, y)] = Tile{letter, id, mark};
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

void LetterGrid::Apply(const Move& move) {
    // ShiftLine checks only the line it moves, so without this a row move whose column is off the
    // board would go through.
    static_cast<void>(Index(move.column, move.row));  // the pressed tile must be on the board
    const bool isRow = ShiftsRow(move.dir);
    ShiftLine(tiles_, isRow, isRow ? move.row : move.column, StepOf(move.dir));
}

MatchResult LetterGrid::Evaluate(const std::vector<std::string>& words) {
    // The matcher only asks for cells inside the grid, so these skip the range check.
    const auto letterAt = [this](int32_t x, int32_t y) {
        return std::string_view(&tiles_[static_cast<std::size_t>(CellOf(x, y))].letter, 1);
    };
    // Turns a stored index back into the word's text. A mark that is no index of `words` makes
    // at() throw std::out_of_range.
    const auto markAt = [this, &words](int32_t x, int32_t y) {
        const int32_t mark = tiles_[static_cast<std::size_t>(CellOf(x, y))].mark;
        if (mark == kNoMark) {
            return TileMark{};
        }
        return TileMark{true, std::string_view(words.at(static_cast<std::size_t>(mark)))};
    };
    // Has to run before the marks are cleared, because markAt reads them live from the tiles.
    MatchResult result = MatchWords(words, letterAt, markAt);
    for (Tile& tile : tiles_) {
        tile.mark = kNoMark;
    }
    // Matched cells are readings' cells, inside the grid.
    for (const MatchedCell& cell : result.solvedCells) {
        // Should a cell be listed twice, the later entry's word stays as its mark.
        tiles_[static_cast<std::size_t>(CellOf(cell.x, cell.y))].mark =
            static_cast<int32_t>(cell.wordIndex);
    }
    return result;
}

}  // namespace wordloop::rules
