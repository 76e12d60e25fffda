#include "rules/MoveBetween.h"

#include "rules/BoardSize.h"

namespace wordloop::rules {

std::optional<Move> MoveBetween(const LetterGrid& from, const LetterGrid& to) {
    // At most eight rows and six columns, four ways each: trying them is cheap and leaves no
    // case to reason about.
    for (const Direction dir :
         {Direction::Left, Direction::Right, Direction::Up, Direction::Down}) {
        const int32_t lines = ShiftsRow(dir) ? kRows : kCols;
        for (int32_t line = 0; line < lines; ++line) {
            const Move move = ShiftsRow(dir) ? Move{0, line, dir} : Move{line, 0, dir};
            LetterGrid moved = from;
            moved.Apply(move);
            bool same = true;
            for (int32_t cell = 0; cell < kCells && same; ++cell) {
                same = moved.TileId(XOf(cell), YOf(cell)) == to.TileId(XOf(cell), YOf(cell));
            }
            if (same) {
                return move;
            }
        }
    }
    return std::nullopt;
}

}  // namespace wordloop::rules
