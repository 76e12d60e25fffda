#pragma once
// The board as plain data: the letter on every cell, the identity of the tile showing it and
// the mark each tile carries from the previous evaluation. A move applied to it shifts one line; an
// evaluation is the game's verdict after a finished move.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rules/BoardSize.h"
#include "rules/Move.h"
#include "rules/WordMatch.h"

namespace wordloop::rules {

class LetterGrid {
  public:
    static constexpr int32_t kNoMark = -1;

    // Lays `letters` out in letter order. Letters past the grid are ignored, as the board
    // ignores them. Every tile starts unmarked, and its identity is the cell it was dealt to.
    // Throws std::invalid_argument for fewer letters than cells or a letter that is not one
    // character.
    explicit LetterGrid(const std::vector<std::string>& letters);

    // Checked access: x in [0, kCols), y in [0, kRows), otherwise std::out_of_range.
    char Letter(int32_t x, int32_t y) const;
    std::string_view LetterAt(int32_t x, int32_t y) const;
    // Index into the evaluated target words of the word that marked the tile, or kNoMark.
    int32_t Mark(int32_t x, int32_t y) const;
    void SetMark(int32_t x, int32_t y, int32_t wordIndex);
    // Which tile stands on the cell: the cell (letter order) it was dealt to. Identities move
    // with their tiles, so a view can tell which tile went where.
    int32_t TileId(int32_t x, int32_t y) const;
    // Puts back a tile exactly as saved: letter, identity and mark.
    void SetTile(int32_t x, int32_t y, char letter, int32_t id, int32_t mark);

    // Calls visit(cell, letter, id, mark) for every cell in letter order: what a view walks
    // after every move, without a range check per cell.
    template <class Visit>
    void ForEachTile(Visit&& visit) const {
        for (std::size_t i = 0; i < tiles_.size(); ++i) {
            visit(static_cast<int32_t>(i), tiles_[i].letter, tiles_[i].id, tiles_[i].mark);
        }
    }

    std::string Row(int32_t y) const;     // left to right
    std::string Column(int32_t x) const;  // top to bottom

    // Shifts the pressed tile's row (Left/Right) or column (Up/Down) by one cell, cyclically;
    // tiles keep their marks. Throws std::out_of_range for a tile outside the grid.
    void Apply(const Move& move);

    // The evaluation after a finished move: word matching with the current marks, then the
    // reset pass (tiles of found words carry their word's mark, all others none).
    MatchResult Evaluate(const std::vector<std::string>& words);

    bool operator==(const LetterGrid&) const = default;

  private:
    struct Tile {
        char letter = ' ';
        int32_t id = 0;
        int32_t mark = kNoMark;

        bool operator==(const Tile&) const = default;
    };

    static std::size_t Index(int32_t x, int32_t y);

    std::array<Tile, kCells> tiles_{};  // in letter order
};

}  // namespace wordloop::rules
