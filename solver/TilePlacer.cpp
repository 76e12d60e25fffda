#include "solver/TilePlacer.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

namespace wordloop {

namespace {

constexpr int32_t kCols = rules::kCols;
constexpr int32_t kRows = rules::kRows;

// A step weighs every candidate up to this many moves dearer than the cheapest...
constexpr int32_t kSlack = 4;
// ...but at most this many of them, cheapest first.
constexpr std::size_t kPool = 64;
// Above this cost a step also looks at macros behind a setup shift.
constexpr int32_t kSetupThreshold = 4;

int32_t CostX(int32_t dx) {
    return std::abs(LineShift::Normalized(true, dx));
}
int32_t CostY(int32_t dy) {
    return std::abs(LineShift::Normalized(false, dy));
}
int32_t WrapX(int32_t x) {
    return rules::Wrap(x, kCols);
}
int32_t WrapY(int32_t y) {
    return rules::Wrap(y, kRows);
}
LineShift RowShift(int32_t y, int32_t dx) {
    return LineShift{true, y, dx};
}
LineShift ColumnShift(int32_t x, int32_t dy) {
    return LineShift{false, x, dy};
}

// Vertical offsets in order of cost; the horizontal ones are the first five.
constexpr std::array<int32_t, 7> kOffsets = {1, -1, 2, -2, 3, -3, 4};

}  // namespace

TilePlacer::TilePlacer(const CellLetters& letters, std::vector<PlacementTarget> targets)
    : letters_(letters), targets_(std::move(targets)) {}

void TilePlacer::FixMatched() {
    for (std::size_t i = 0; i < targets_.size();) {
        const PlacementTarget& target = targets_[i];
        if (letters_[static_cast<std::size_t>(target.cell)] == target.letter) {
            fixed_ |= LineShift::Bit(target.cell);
            targets_[i] = targets_.back();
            targets_.pop_back();
        } else {
            ++i;
        }
    }
}

void TilePlacer::DirectMacros(int32_t s, int32_t t, CellMask fixed, int32_t extraCost, Macro& best,
                              const Macro& prefix, const Macro& suffix) {
    const auto offer = [&](int32_t cost, std::initializer_list<LineShift> steps) {
        cost += extraCost;
        if (cost >= best.cost) {
            return;
        }
        Macro m;
        for (int32_t i = 0; i < prefix.count; ++i) {
            m.steps[static_cast<std::size_t>(m.count++)] =
                prefix.steps[static_cast<std::size_t>(i)];
        }
        for (const LineShift& step : steps) {
            m.steps[static_cast<std::size_t>(m.count++)] = step;
        }
        for (int32_t i = 0; i < suffix.count; ++i) {
            m.steps[static_cast<std::size_t>(m.count++)] =
                suffix.steps[static_cast<std::size_t>(i)];
        }
        m.cost = cost;
        best = m;
    };
    // Commutators: with the crossing I, the row cell A = I - ox and the column cell
    // B = I - oy, row first (row ox, column oy, row -ox, column -oy) cycles A -> I -> B -> A
    // and column first B -> I -> A -> B.
    const auto isFixed = [fixed](int32_t x, int32_t y) {
        return (fixed & LineShift::Bit(LineShift::CellOf(WrapX(x), WrapY(y)))) != 0;
    };

    const int32_t sx = LineShift::XOf(s);
    const int32_t sy = LineShift::YOf(s);
    const int32_t tx = LineShift::XOf(t);
    const int32_t ty = LineShift::YOf(t);
    const int32_t dx = tx - sx;
    const int32_t dy = ty - sy;
    // Every macro moves the tile at least this far.
    if (extraCost + CostX(dx) + CostY(dy) >= best.cost) {
        return;
    }

    if (sy == ty) {
        if ((LineShift::RowMask(sy) & fixed) == 0) {
            offer(CostX(dx), {RowShift(sy, dx)});
        }
        // Crossing on t, u in t's column, row first; or crossing on s, u in s's column,
        // column first.
        for (const int32_t oy : kOffsets) {
            if (2 * CostX(dx) + 2 * CostY(oy) + extraCost >= best.cost) {
                break;
            }
            if (!isFixed(tx, ty - oy)) {
                offer(2 * CostX(dx) + 2 * CostY(oy), {RowShift(ty, dx), ColumnShift(tx, oy),
                                                      RowShift(ty, -dx), ColumnShift(tx, -oy)});
            }
            if (!isFixed(sx, sy - oy)) {
                offer(2 * CostX(dx) + 2 * CostY(oy), {ColumnShift(sx, oy), RowShift(sy, -dx),
                                                      ColumnShift(sx, -oy), RowShift(sy, dx)});
            }
        }
        return;
    }
    if (sx == tx) {
        if ((LineShift::ColumnMask(sx) & fixed) == 0) {
            offer(CostY(dy), {ColumnShift(sx, dy)});
        }
        // Crossing on s, u in s's row, row first; or crossing on t, u in t's row, column
        // first.
        for (std::size_t i = 0; i < 5; ++i) {
            const int32_t ox = kOffsets[i];
            if (2 * CostX(ox) + 2 * CostY(dy) + extraCost >= best.cost) {
                break;
            }
            if (!isFixed(sx - ox, sy)) {
                offer(2 * CostX(ox) + 2 * CostY(dy), {RowShift(sy, ox), ColumnShift(sx, -dy),
                                                      RowShift(sy, -ox), ColumnShift(sx, dy)});
            }
            if (!isFixed(tx - ox, ty)) {
                offer(2 * CostX(ox) + 2 * CostY(dy), {ColumnShift(tx, dy), RowShift(ty, ox),
                                                      ColumnShift(tx, -dy), RowShift(ty, -ox)});
            }
        }
        return;
    }

    const CellMask rowS = LineShift::RowMask(sy);
    const CellMask rowT = LineShift::RowMask(ty);
    const CellMask colS = LineShift::ColumnMask(sx);
    const CellMask colT = LineShift::ColumnMask(tx);
    const CellMask hingeST = LineShift::Bit(LineShift::CellOf(sx, ty));
    const CellMask hingeTS = LineShift::Bit(LineShift::CellOf(tx, sy));
    // Two plain shifts through the corner.
    if (((rowS | colT) & fixed) == 0) {
        offer(CostX(dx) + CostY(dy), {RowShift(sy, dx), ColumnShift(tx, dy)});
    }
    if (((colS | rowT) & fixed) == 0) {
        offer(CostX(dx) + CostY(dy), {ColumnShift(sx, dy), RowShift(ty, dx)});
    }
    // One shift conjugated by a shift of the other direction: it moves a bent line, the
    // shifted line with its hinge cell swapped for a cell of the conjugating line.
    if ((rowS & ~hingeTS & fixed) == 0) {
        offer(2 * CostY(dy) + CostX(dx),
              {ColumnShift(tx, -dy), RowShift(sy, dx), ColumnShift(tx, dy)});
    }
    if ((colS & ~hingeST & fixed) == 0) {
        offer(2 * CostX(dx) + CostY(dy),
              {RowShift(ty, -dx), ColumnShift(sx, dy), RowShift(ty, dx)});
    }
    if ((rowT & ~hingeST & fixed) == 0) {
        offer(2 * CostY(dy) + CostX(dx),
              {ColumnShift(sx, dy), RowShift(ty, dx), ColumnShift(sx, -dy)});
    }
    if ((colT & ~hingeTS & fixed) == 0) {
        offer(2 * CostX(dx) + CostY(dy),
              {RowShift(sy, dx), ColumnShift(tx, dy), RowShift(sy, -dx)});
    }
    // Commutators on the L through a free corner: crossing (sx, ty) row first (s = B, t = A),
    // or crossing (tx, sy) column first (s = A, t = B).
    if ((hingeST & fixed) == 0) {
        offer(2 * CostX(dx) + 2 * CostY(dy),
              {RowShift(ty, -dx), ColumnShift(sx, dy), RowShift(ty, dx), ColumnShift(sx, -dy)});
    }
    if ((hingeTS & fixed) == 0) {
        offer(2 * CostX(dx) + 2 * CostY(dy),
              {ColumnShift(tx, -dy), RowShift(sy, dx), ColumnShift(tx, dy), RowShift(sy, -dx)});
    }
}

void TilePlacer::SetupMacros(int32_t s, int32_t t, const std::vector<Setup>& setups,
                             Macro& best) const {
    Macro none;
    for (const Setup& setup : setups) {
        // Setups come cheapest first, and a step after one costs at least one move more.
        const int32_t setupCost = setup.shift.Cost();
        if (setupCost + 1 >= best.cost) {
            break;
        }
        if (!setup.free && 2 * setupCost + 1 >= best.cost) {
            continue;
        }
        Macro prefix;
        prefix.steps[0] = setup.shift;
        prefix.count = 1;
        const int32_t movedS = setup.shift.MapCell(s);
        if (setup.free) {
            // The setup disturbs nothing placed, so it needs no undo.
            if (movedS != t) {
                DirectMacros(movedS, t, fixed_, setup.shift.Cost(), best, prefix, none);
            }
            continue;
        }
        Macro suffix;
        suffix.steps[0] = setup.shift.Inverse();
        suffix.count = 1;
        DirectMacros(movedS, setup.shift.MapCell(t), setup.fixedAfter, 2 * setup.shift.Cost(), best,
                     prefix, suffix);
    }
}

std::vector<LineShift> TilePlacer::ThreeCycle(int32_t a, int32_t b, int32_t c) {
    if (a == b || b == c || a == c) {
        throw std::invalid_argument("TilePlacer: a three-cycle needs three distinct cells");
    }
    std::array<int32_t, 3> cells = {a, b, c};
    std::vector<LineShift> setup;
    const auto push = [&](const LineShift& shift) {
        setup.push_back(shift);
        for (int32_t& cell : cells) {
            cell = shift.MapCell(cell);
        }
    };
    const auto x = [&](int32_t i) { return LineShift::XOf(cells[static_cast<std::size_t>(i)]); };
    const auto y = [&](int32_t i) { return LineShift::YOf(cells[static_cast<std::size_t>(i)]); };
    // Index of the L's crossing: the cell sharing its row with one other and its column with
    // the third; -1 if the three do not form an L.
    const auto corner = [&]() {
        for (int32_t i = 0; i < 3; ++i) {
            const int32_t j = (i + 1) % 3;
            const int32_t k = (i + 2) % 3;
            if ((y(j) == y(i) && x(k) == x(i)) || (y(k) == y(i) && x(j) == x(i))) {
                return i;
            }
        }
        return -1;
    };
    // At most two shifts make an L (see the header).
    const auto sharedLine = [&](bool row, int32_t& i, int32_t& k) {
        for (i = 0; i < 3; ++i) {
            const int32_t j = (i + 1) % 3;
            k = (i + 2) % 3;
            if (row ? y(i) == y(j) : x(i) == x(j)) {
                return true;
            }
        }
        return false;
    };
    while (corner() < 0) {
        int32_t i = 0;
        int32_t k = 0;
        if (y(0) == y(1) && y(1) == y(2)) {
            push(ColumnShift(x(2), 1));  // take one off the row
        } else if (x(0) == x(1) && x(1) == x(2)) {
            push(RowShift(y(2), 1));  // take one off the column
        } else if (sharedLine(true, i, k)) {
            push(RowShift(y(k), x(i) - x(k)));  // the third into i's column
        } else if (sharedLine(false, i, k)) {
            push(ColumnShift(x(k), y(i) - y(k)));  // the third into i's row
        } else {
            push(RowShift(y(0), x(1) - x(0)));  // distinct rows and columns: share a column
        }
        if (setup.size() > 2) {
            throw std::logic_error("TilePlacer: three cells did not form an L in two shifts");
        }
    }
    // The crossing I, its row mate A and its column mate B; the wanted cycle is
    // cells[0] -> cells[1] -> cells[2] -> cells[0].
    const int32_t i = corner();
    const int32_t rowMate = y((i + 1) % 3) == y(i) ? (i + 1) % 3 : (i + 2) % 3;
    const int32_t columnMate = 3 - i - rowMate;
    const int32_t ix = x(i);
    const int32_t iy = y(i);
    const int32_t ox = ix - x(rowMate);
    const int32_t oy = iy - y(columnMate);
    std::vector<LineShift> shifts = setup;
    if ((rowMate + 1) % 3 == i) {  // A -> I -> B: row first
        shifts.insert(shifts.end(), {RowShift(iy, ox), ColumnShift(ix, oy), RowShift(iy, -ox),
                                     ColumnShift(ix, -oy)});
    } else {  // B -> I -> A: column first
        shifts.insert(shifts.end(), {ColumnShift(ix, oy), RowShift(iy, ox), ColumnShift(ix, -oy),
                                     RowShift(iy, -ox)});
    }
    for (auto it = setup.rbegin(); it != setup.rend(); ++it) {
        shifts.push_back(it->Inverse());
    }
    return shifts;
}

TilePlacer::Macro TilePlacer::Fallback(int32_t s, int32_t t) const {
    Macro best;
    for (int32_t u = 0; u < rules::kCells; ++u) {
        if (u == s || u == t || (fixed_ & LineShift::Bit(u)) != 0) {
            continue;
        }
        const std::vector<LineShift> shifts = ThreeCycle(s, t, u);
        int32_t cost = 0;
        for (const LineShift& shift : shifts) {
            cost += shift.Cost();
        }
        if (cost < best.cost) {
            best = Macro{};
            for (const LineShift& shift : shifts) {
                best.steps[static_cast<std::size_t>(best.count++)] = shift;
            }
            best.cost = cost;
        }
    }
    return best;
}

void TilePlacer::Apply(const Macro& macro) {
    const PlacementTarget target = targets_.at(static_cast<std::size_t>(macro.target));
    const CellLetters before = letters_;
    for (int32_t i = 0; i < macro.count; ++i) {
        const LineShift& step = macro.steps[static_cast<std::size_t>(i)];
        step.ApplyTo(letters_);
        shifts_.push_back(step);
    }
    for (CellMask rest = fixed_; rest != 0; rest &= rest - 1) {
        const auto cell = static_cast<std::size_t>(std::countr_zero(rest));
        if (letters_[cell] != before[cell]) {
            throw std::logic_error("TilePlacer: a step moved the placed cell " +
                                   std::to_string(cell));
        }
    }
    if (letters_[static_cast<std::size_t>(target.cell)] != target.letter) {
        throw std::logic_error("TilePlacer: a step missed its target cell " +
                               std::to_string(target.cell));
    }
}

int32_t TilePlacer::Placed(const Macro& macro) const {
    CellLetters after = letters_;
    for (int32_t i = 0; i < macro.count; ++i) {
        macro.steps[static_cast<std::size_t>(i)].ApplyTo(after);
    }
    int32_t placed = 0;
    for (const PlacementTarget& target : targets_) {
        if (after[static_cast<std::size_t>(target.cell)] == target.letter) {
            ++placed;
        }
    }
    return placed;
}

std::vector<LineShift> TilePlacer::Run() {
    FixMatched();
    std::vector<Setup> setups;
    std::vector<Macro> pool;
    while (!targets_.empty()) {
        int32_t cheapest = kNoCost;
        pool.clear();
        // Calls visit(s, t, candidate) for every unplaced tile s that carries a target's
        // letter and keeps every candidate within kSlack of the cheapest.
        const auto search = [&](auto&& visit) {
            for (std::size_t ti = 0; ti < targets_.size(); ++ti) {
                const PlacementTarget& target = targets_[ti];
                for (int32_t s = 0; s < rules::kCells; ++s) {
                    if (s == target.cell ||
                        letters_[static_cast<std::size_t>(s)] != target.letter ||
                        (fixed_ & LineShift::Bit(s)) != 0) {
                        continue;
                    }
                    Macro candidate;
                    candidate.cost = cheapest == kNoCost ? kNoCost : cheapest + kSlack + 1;
                    visit(s, target.cell, candidate);
                    if (candidate.cost < kNoCost && candidate.cost <= cheapest + kSlack) {
                        candidate.target = static_cast<int32_t>(ti);
                        pool.push_back(candidate);
                        cheapest = std::min(cheapest, candidate.cost);
                    }
                }
            }
        };
        const Macro none;
        search([&](int32_t s, int32_t t, Macro& candidate) {
            DirectMacros(s, t, fixed_, 0, candidate, none, none);
        });
        if (cheapest > kSetupThreshold) {
            setups.clear();
            // Cheapest first, so that SetupMacros can stop early.
            for (int32_t cost = 1; cost <= kRows / 2; ++cost) {
                for (int32_t line = 0; line < kRows + kCols; ++line) {
                    const bool isRow = line < kRows;
                    const int32_t index = isRow ? line : line - kRows;
                    const int32_t n = isRow ? kCols : kRows;
                    for (const int32_t d : {cost, -cost}) {
                        if (2 * cost > n || (2 * cost == n && d < 0)) {
                            continue;
                        }
                        const LineShift shift{isRow, index, d};
                        setups.push_back(
                            Setup{shift, shift.MapMask(fixed_), (shift.LineMask() & fixed_) == 0});
                    }
                }
            }
            search([&](int32_t s, int32_t t, Macro& candidate) {
                SetupMacros(s, t, setups, candidate);
            });
        }
        if (cheapest == kNoCost) {
            search([&](int32_t s, int32_t t, Macro& candidate) {
                const Macro m = Fallback(s, t);
                if (m.cost < candidate.cost) {
                    candidate = m;
                }
            });
        }
        if (cheapest == kNoCost) {
            throw std::logic_error("TilePlacer: no tile can be brought to cell " +
                                   std::to_string(targets_.front().cell));
        }
        // Among the cheap candidates, the fewest moves per cell placed; a macro often sets
        // more than its own target.
        std::stable_sort(pool.begin(), pool.end(),
                         [](const Macro& a, const Macro& b) { return a.cost < b.cost; });
        const Macro* chosen = nullptr;
        double chosenRate = 0.0;
        for (std::size_t i = 0; i < pool.size() && i < kPool; ++i) {
            if (pool[i].cost > cheapest + kSlack) {
                break;
            }
            const double rate = static_cast<double>(pool[i].cost) / Placed(pool[i]);
            if (chosen == nullptr || rate < chosenRate) {
                chosen = &pool[i];
                chosenRate = rate;
            }
        }
        Apply(*chosen);
        FixMatched();
    }
    return shifts_;
}

}  // namespace wordloop
