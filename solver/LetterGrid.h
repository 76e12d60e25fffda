#pragma once
// The board as the solver sees it: 6 x 8 letter tiles and the mark each tile carries from the
// previous evaluation, with the game's shifts and the game's evaluation after a finished move.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/WordMatcher.h"
#include "solver/SolverMove.h"

namespace wordloop {

class LetterGrid {
  public:
    static constexpr int32_t kCols = 6;
    static constexpr int32_t kRows = 8;
    static constexpr int32_t kCells = kCols * kRows;
    static constexpr int32_t kNoMark = -1;

    // Lays `letters` out in the game's letter order (index i -> column i % 6, row i / 6).
    // Letters past the 48th are ignored, as the board ignores them. Every tile starts unmarked.
    // Throws std::invalid_argument for fewer than 48 letters or a letter that is not one character.
    explicit LetterGrid(const std::vector<std::string>& letters);

    // Checked access: x in [0, 6), y in [0, 8), otherwise std::out_of_range.
    char Letter(int32_t x, int32_t y) const;
    std::string_view LetterAt(int32_t x, int32_t y) const;
    // Index into the evaluated target words of the word that marked the tile, or kNoMark.
    int32_t Mark(int32_t x, int32_t y) const;
    void SetMark(int32_t x, int32_t y, int32_t wordIndex);

    std::string Row(int32_t y) const;     // left to right
    std::string Column(int32_t x) const;  // top to bottom

    // Shifts the pressed tile's row (Left/Right) or column (Up/Down) by one cell, cyclically;
    // tiles keep their marks. Throws std::out_of_range for a tile outside the grid.
    void Apply(const SolverMove& move);

    // The game's evaluation after a finished move: the word matching with the current marks,
    // then the reset pass (tiles of found words carry their word's mark, all others none).
    MatchResult Evaluate(const std::vector<std::string>& words);

  private:
    struct Tile {
        char letter = ' ';
        int32_t mark = kNoMark;
    };

    static std::size_t Index(int32_t x, int32_t y);

    std::array<Tile, kCells> tiles_{};  // row by row from the top, each row from the left
};

}  // namespace wordloop
