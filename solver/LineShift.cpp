/*
 * Turns cyclic line shifts into their effect on cells, masks and letters, and into single player
 * moves. Mapping and letter shifting pass the raw delta to the rules, while expansion into moves
 * normalizes it first. Simplify shortens a list of shifts before it is expanded.
 */
#include "solver/LineShift.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace wordloop {

int32_t LineShift::MapCell(int32_t cell) const {
    return rules::ShiftedCell(cell, isRow, index, delta);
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
    rules::ShiftLine(letters, isRow, index, delta);
}

void LineShift::AppendMoves(std::vector<SolverMove>& moves) const {
    // Takes the shorter way round: in a row of 6, delta 4 becomes -2 and gives two Left moves,
    // while 3 stays 3 and gives three Right moves. A delta of 0 appends nothing.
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
    // Dropping a run can bring two runs of the other kind together, so passes repeat until nothing
    // changes. Row 2 by +1, column 3 by +4 twice, row 2 by -1: the column's 8 wraps to 0 and goes,
    // then the rows cancel. Each changing pass shortens the list, so the loop ends.
    for (bool changed = true; changed;) {
        changed = false;
        std::vector<LineShift> next;
        for (std::size_t begin = 0; begin < current.size();) {
            std::size_t end = begin;
            while (end < current.size() && current[end].isRow == current[begin].isRow) {
                ++end;
            }
            // Merging looks no further back than this run, because a row shift and a column shift
            // do not commute.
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
