#include "solver/LineShift.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace wordloop {

namespace {
constexpr int32_t kCols = LetterGrid::kCols;
constexpr int32_t kRows = LetterGrid::kRows;

int32_t Wrap(int32_t value, int32_t n) {
    return ((value % n) + n) % n;
}
}  // namespace

int32_t LineShift::MapCell(int32_t cell) const {
    const int32_t x = XOf(cell);
    const int32_t y = YOf(cell);
    if (isRow) {
        return y == index ? CellOf(Wrap(x + delta, kCols), y) : cell;
    }
    return x == index ? CellOf(x, Wrap(y + delta, kRows)) : cell;
}

CellMask LineShift::MapMask(CellMask mask) const {
    const CellMask line = LineMask();
    CellMask moved = 0;
    for (CellMask rest = mask & line; rest != 0; rest &= rest - 1) {
        moved |= Bit(MapCell(std::countr_zero(rest)));
    }
    return (mask & ~line) | moved;
}

void LineShift::ApplyTo(CellLetters& letters) const {
    const int32_t n = isRow ? kCols : kRows;
    const int32_t d = Wrap(delta, n);
    if (d == 0) {
        return;
    }
    std::array<char, kRows> line{};
    for (int32_t i = 0; i < n; ++i) {
        const int32_t cell = isRow ? CellOf(i, index) : CellOf(index, i);
        line[static_cast<std::size_t>((i + d) % n)] = letters[static_cast<std::size_t>(cell)];
    }
    for (int32_t i = 0; i < n; ++i) {
        const int32_t cell = isRow ? CellOf(i, index) : CellOf(index, i);
        letters[static_cast<std::size_t>(cell)] = line[static_cast<std::size_t>(i)];
    }
}

void LineShift::AppendMoves(std::vector<SolverMove>& moves) const {
    const int32_t d = Normalized(isRow, delta);
    SolverMove move;
    if (isRow) {
        move.row = index;
        move.dir = d > 0 ? Direction::Right : Direction::Left;
    } else {
        move.column = index;
        move.dir = d > 0 ? Direction::Down : Direction::Up;
    }
    for (int32_t i = 0; i < std::abs(d); ++i) {
        moves.push_back(move);
    }
}

std::vector<LineShift> LineShift::Simplify(const std::vector<LineShift>& shifts) {
    std::vector<LineShift> current = shifts;
    for (bool changed = true; changed;) {
        changed = false;
        std::vector<LineShift> next;
        for (std::size_t begin = 0; begin < current.size();) {
            std::size_t end = begin;
            while (end < current.size() && current[end].isRow == current[begin].isRow) {
                ++end;
            }
            const std::size_t runStart = next.size();
            for (std::size_t i = begin; i < end; ++i) {
                const LineShift& shift = current[i];
                auto same =
                    std::find_if(next.begin() + static_cast<std::ptrdiff_t>(runStart), next.end(),
                                 [&](const LineShift& s) { return s.index == shift.index; });
                if (same == next.end()) {
                    next.push_back(shift);
                } else {
                    same->delta += shift.delta;
                    changed = true;
                }
            }
            for (std::size_t i = runStart; i < next.size();) {
                next[i].delta = Normalized(next[i].isRow, next[i].delta);
                if (next[i].delta == 0) {
                    next.erase(next.begin() + static_cast<std::ptrdiff_t>(i));
                    changed = true;
                } else {
                    ++i;
                }
            }
            begin = end;
        }
        current = std::move(next);
    }
    return current;
}

}  // namespace wordloop
