#include "solver/Solver.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "rules/BoardSize.h"
#include "rules/LetterGrid.h"
#include "rules/LevelTable.h"
#include "solver/LineShift.h"
#include "solver/SlotPlanner.h"
#include "solver/TilePlacer.h"

namespace wordloop {

namespace {

constexpr std::size_t kMinWordLength = 3;
// A word must fit in the longest line, a column.
constexpr auto kMaxWordLength = static_cast<std::size_t>(rules::kRows);
constexpr std::size_t kMaxLetters = 42;
// Layouts solved per level, the shortest solution winning: at least 3, and more for small
// levels, which are quick to solve and gain most from a better layout.
constexpr int32_t kMinVariants = 3;
// Target letters over all solved layouts that small levels may spend.
constexpr int32_t kLayoutLetters = 120;
// Layouts planned at most per level, counting the ones skipped...
constexpr int32_t kMaxPlans = 64;
// ...and once a solution is known, per layout solved.
constexpr int32_t kPlansPerVariant = 4;
// Rounds of appended move pairs that may clear stale marks before a layout is given up.
constexpr int32_t kRepairRounds = 3;

void CheckLevel(const std::vector<std::string>& letters, const std::vector<std::string>& words) {
    const rules::LetterGrid grid(letters);  // checks the letters themselves
    if (words.empty() || words.size() > rules::kMaxWords) {
        throw std::invalid_argument("Solver: a level has 1 to 6 target words, got " +
                                    std::to_string(words.size()));
    }
    std::size_t total = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w.size() < kMinWordLength || w.size() > kMaxWordLength) {
            throw std::invalid_argument("Solver: target word \"" + w +
                                        "\" does not have 3 to 8 letters");
        }
        for (const char c : w) {
            if (c < 'A' || c > 'Z') {
                throw std::invalid_argument("Solver: target word \"" + w +
                                            "\" is not all uppercase letters A to Z");
            }
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (words[j] == w) {
                throw std::invalid_argument("Solver: target word \"" + w + "\" appears twice");
            }
        }
        total += w.size();
    }
    if (total > kMaxLetters) {
        throw std::invalid_argument("Solver: the target words hold " + std::to_string(total) +
                                    " letters, more than 42");
    }
    std::array<int32_t, 256> supply{};
    for (int32_t y = 0; y < rules::kRows; ++y) {
        for (int32_t x = 0; x < rules::kCols; ++x) {
            ++supply[static_cast<unsigned char>(grid.Letter(x, y))];
        }
    }
    for (const std::string& w : words) {
        for (const char c : w) {
            if (--supply[static_cast<unsigned char>(c)] < 0) {
                throw std::invalid_argument(std::string("Solver: the dealt letters hold too few ") +
                                            c + " for the target words");
            }
        }
    }
}

CellLetters ToCells(const std::vector<std::string>& letters) {
    CellLetters cells{};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i] = letters[i][0];
    }
    return cells;
}

// Replays `moves` from the deal. Returns the moves up to the first evaluation that completes
// the level, or nothing; `grid` is left as after the last replayed move.
std::optional<std::vector<SolverMove>> Replay(rules::LetterGrid& grid,
                                              const std::vector<std::string>& words,
                                              const std::vector<SolverMove>& moves) {
    for (std::size_t i = 0; i < moves.size(); ++i) {
        grid.Apply(moves[i]);
        if (grid.Evaluate(words).complete) {
            return std::vector<SolverMove>(moves.begin(),
                                           moves.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        }
    }
    return std::nullopt;
}

// Every single move of every line, lines without a target cell first: shifting those and back
// keeps every word in place and only lets the marks settle.
std::vector<SolverMove> RepairMoves(CellMask targetCells) {
    std::vector<SolverMove> quiet;
    std::vector<SolverMove> busy;
    for (int32_t y = 0; y < rules::kRows; ++y) {
        auto& list = (LineShift::RowMask(y) & targetCells) == 0 ? quiet : busy;
        list.push_back(SolverMove{0, y, Direction::Right});
        list.push_back(SolverMove{0, y, Direction::Left});
    }
    for (int32_t x = 0; x < rules::kCols; ++x) {
        auto& list = (LineShift::ColumnMask(x) & targetCells) == 0 ? quiet : busy;
        list.push_back(SolverMove{x, 0, Direction::Down});
        list.push_back(SolverMove{x, 0, Direction::Up});
    }
    quiet.insert(quiet.end(), busy.begin(), busy.end());
    return quiet;
}

// The words all stand in their slots after `moves`, but the marks carried into the last
// evaluation may still block one of them (a tile marked for a word found elsewhere, or a tile
// taken from a word the last move broke). A move and its undo re-evaluate the same layout with
// settled marks; try them until the level completes.
std::optional<std::vector<SolverMove>> Finish(const std::vector<std::string>& letters,
                                              const std::vector<std::string>& words,
                                              std::vector<SolverMove> moves, CellMask targetCells) {
    rules::LetterGrid grid(letters);
    if (auto done = Replay(grid, words, moves)) {
        return done;
    }
    const std::vector<SolverMove> candidates = RepairMoves(targetCells);
    for (int32_t round = 0; round < kRepairRounds; ++round) {
        std::size_t bestFound = 0;
        std::optional<SolverMove> bestPair;
        for (const SolverMove& move : candidates) {
            rules::LetterGrid trial = grid;
            trial.Apply(move);
            if (trial.Evaluate(words).complete) {
                moves.push_back(move);
                return moves;
            }
            trial.Apply(Reversed(move));
            const rules::MatchResult back = trial.Evaluate(words);
            if (back.complete) {
                moves.push_back(move);
                moves.push_back(Reversed(move));
                return moves;
            }
            if (!bestPair || back.foundWords.size() > bestFound) {
                bestFound = back.foundWords.size();
                bestPair = move;
            }
        }
        moves.push_back(*bestPair);
        moves.push_back(Reversed(*bestPair));
        grid.Apply(*bestPair);
        grid.Evaluate(words);
        grid.Apply(Reversed(*bestPair));
        grid.Evaluate(words);
    }
    return std::nullopt;
}

// Would the game find every word in `slots` if the slot letters stood alone on the board,
// unmarked? A layout where some word also reads through other words' letters, before its own
// slot in visiting order, can only complete with lucky marks, so the solver skips it.
bool ReadsCleanly(const std::vector<WordSlot>& slots, const std::vector<std::string>& words) {
    CellLetters layout{};
    for (std::size_t w = 0; w < words.size(); ++w) {
        for (int32_t k = 0; k < slots[w].length; ++k) {
            layout[static_cast<std::size_t>(slots[w].Cell(k))] =
                words[w][static_cast<std::size_t>(k)];
        }
    }
    const auto letterAt = [&layout](int32_t x, int32_t y) {
        return std::string_view(&layout[static_cast<std::size_t>(LineShift::CellOf(x, y))], 1);
    };
    const auto unmarked = [](int32_t, int32_t) { return rules::TileMark{}; };
    return rules::MatchWords(words, letterAt, unmarked).complete;
}

bool SameLayout(const std::vector<WordSlot>& a, const std::vector<WordSlot>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const WordSlot& p, const WordSlot& q) {
                          return p.x == q.x && p.y == q.y && p.horizontal == q.horizontal;
                      });
}

}  // namespace

Solution Solver::Solve(const std::vector<std::string>& letters,
                       const std::vector<std::string>& words) {
    CheckLevel(letters, words);
    const CellLetters cells = ToCells(letters);
    int32_t totalLetters = 0;
    for (const std::string& w : words) {
        totalLetters += static_cast<int32_t>(w.size());
    }
    const int32_t variants = std::max(kMinVariants, kLayoutLetters / totalLetters);
    std::optional<std::vector<SolverMove>> best;
    std::vector<std::vector<WordSlot>> tried;
    for (int32_t variant = 0; variant < std::max(kMaxPlans, variants * kPlansPerVariant);
         ++variant) {
        // Small levels often plan the same layout again; do not look long for new ones.
        if (best && (static_cast<int32_t>(tried.size()) >= variants ||
                     variant >= variants * kPlansPerVariant)) {
            break;
        }
        std::vector<WordSlot> slots = SlotPlanner::Plan(cells, words, variant);
        if (!ReadsCleanly(slots, words) ||
            std::any_of(tried.begin(), tried.end(),
                        [&](const auto& other) { return SameLayout(slots, other); })) {
            continue;
        }
        tried.push_back(slots);
        std::vector<PlacementTarget> targets;
        CellMask targetCells = 0;
        for (std::size_t w = 0; w < words.size(); ++w) {
            for (int32_t k = 0; k < slots[w].length; ++k) {
                targets.push_back(
                    PlacementTarget{slots[w].Cell(k), words[w][static_cast<std::size_t>(k)]});
                targetCells |= LineShift::Bit(slots[w].Cell(k));
            }
        }
        TilePlacer placer(cells, targets);
        std::vector<SolverMove> moves;
        for (const LineShift& shift : LineShift::Simplify(placer.Run())) {
            shift.AppendMoves(moves);
        }
        auto solved = Finish(letters, words, std::move(moves), targetCells);
        if (solved && (!best || solved->size() < best->size())) {
            best = std::move(solved);
        }
    }
    if (!best) {
        throw std::logic_error("Solver: no layout of the target words led to a completed level");
    }
    return Solution{std::move(*best)};
}

bool Solver::Verify(const std::vector<std::string>& letters, const std::vector<std::string>& words,
                    const std::vector<SolverMove>& moves) {
    CheckLevel(letters, words);
    rules::LetterGrid grid(letters);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        grid.Apply(moves[i]);
        if (grid.Evaluate(words).complete) {
            return i + 1 == moves.size();
        }
    }
    return false;
}

}  // namespace wordloop
