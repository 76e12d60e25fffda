#include "solver/SolutionSearch.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <string>

#include "rules/BoardSize.h"
#include "solver/ExactSearch.h"
#include "solver/MovesEstimate.h"
#include "solver/Solver.h"

namespace wordloop {

namespace {

// The first round's beam; each later round doubles it, up to the last.
constexpr int32_t kFirstWidth = 8;
constexpr int32_t kLastWidth = 1 << 16;
// What a run of the constructive solver counts for: about as long as this many steps.
constexpr int64_t kRollOutSteps = 400;
// Boards of each layer the constructive solver finishes.
constexpr int32_t kRollOuts = 2;
// Levels whose words hold at most this many letters are searched exactly first, with up to
// this share of the budget: their shortest solutions are a few moves long, and once proven
// nothing is left to look for.
constexpr std::size_t kExactLetters = 8;
constexpr int64_t kExactShareDivisor = 4;

bool Small(const std::vector<std::string>& words) {
    std::size_t letters = 0;
    for (const std::string& word : words) {
        letters += word.size();
    }
    return letters <= kExactLetters;
}

// Every move of the board in one fixed order: each row left and right, then each column up
// and down. A row move presses the row's tile in column 0, a column move the column's in row 0.
std::vector<rules::Move> AllMoves() {
    std::vector<rules::Move> moves;
    for (int32_t y = 0; y < rules::kRows; ++y) {
        moves.push_back(rules::Move{0, y, rules::Direction::Left});
        moves.push_back(rules::Move{0, y, rules::Direction::Right});
    }
    for (int32_t x = 0; x < rules::kCols; ++x) {
        moves.push_back(rules::Move{x, 0, rules::Direction::Up});
        moves.push_back(rules::Move{x, 0, rules::Direction::Down});
    }
    return moves;
}

const std::vector<rules::Move>& Moves() {
    static const std::vector<rules::Move> moves = AllMoves();
    return moves;
}

// A board's letters (FNV-1a).
uint64_t Fingerprint(const rules::LetterGrid& grid) {
    uint64_t hash = 14695981039346656037ULL;
    grid.ForEachTile([&hash](int32_t, char letter, int32_t, int32_t) {
        hash = (hash ^ static_cast<unsigned char>(letter)) * 1099511628211ULL;
    });
    return hash;
}

// The letters in the game's letter order, as the constructive solver takes them.
std::vector<std::string> LettersOf(const rules::LetterGrid& grid) {
    std::vector<std::string> letters;
    grid.ForEachTile(
        [&letters](int32_t, char letter, int32_t, int32_t) { letters.emplace_back(1, letter); });
    return letters;
}

// The constructive solver's moves for this board as if it were freshly dealt; its marks may
// still make them fail, which the caller's replay finds out.
std::vector<rules::Move> Constructive(const rules::LetterGrid& grid,
                                      const std::vector<std::string>& words) {
    try {
        return Solver::Solve(LettersOf(grid), words).moves;
    } catch (const std::exception&) {
        // Words the constructive solver does not take (a hand-made board): search alone.
        return {};
    }
}

}  // namespace

SolutionSearch::SolutionSearch(const rules::LevelState& start, int64_t budget)
    : words_(start.words()),
      startGrid_(start.grid()),
      budget_(budget),
      width_(kFirstWidth / 2),
      exact_(Small(start.words()) ? std::make_unique<ExactSearch>(start) : nullptr) {}

SolutionSearch::~SolutionSearch() = default;
SolutionSearch::SolutionSearch(SolutionSearch&&) noexcept = default;
SolutionSearch& SolutionSearch::operator=(SolutionSearch&&) noexcept = default;

bool SolutionSearch::Completes(rules::LevelState state, const std::vector<rules::Move>& moves) {
    for (std::size_t i = 0; i < moves.size(); ++i) {
        state.Apply(moves[i]);
        if (state.Evaluate().complete) {
            return i + 1 == moves.size();
        }
    }
    return false;
}

void SolutionSearch::Offer(const std::vector<rules::Move>& moves) {
    // Cut at the first completion: the game would end the level there.
    rules::LetterGrid grid = startGrid_;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (best_ && i + 1 >= best_->size()) {
            return;
        }
        grid.Apply(moves[i]);
        if (grid.Evaluate(words_).complete) {
            best_.emplace(moves.begin(), moves.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return;
        }
    }
}

std::optional<std::vector<rules::Move>> SolutionSearch::Solve(const rules::LevelState& start,
                                                              int64_t budget) {
    SolutionSearch search(start, budget);
    search.Run(budget);
    return search.best();
}

bool SolutionSearch::Run(int64_t steps) {
    if (!seeded_) {
        Offer(Constructive(startGrid_, words_));
        seeded_ = true;
    }
    const int64_t stop = std::min(budget_, spent_ + std::min(steps, budget_));
    if (exact_ && spent_ < stop) {
        RunExact(stop);
    }
    while (!done_ && spent_ < stop) {
        if (roundOver_) {
            StartRound();
            continue;
        }
        if (nextRollOut_ < rollOuts_) {
            // One finish at a time: each is the longest piece of work between two looks at
            // the budget.
            RollOut(nextRollOut_++);
        } else if (nextNode_ < static_cast<int32_t>(layer_.size())) {
            Expand(nextNode_++);
        } else {
            NextLayer();
        }
    }
    if (spent_ >= budget_) {
        done_ = true;
    }
    return done_;
}

void SolutionSearch::RunExact(int64_t stop) {
    const int64_t share = budget_ / kExactShareDivisor;
    const int64_t before = exact_->spent();
    const int64_t give = std::min(stop - spent_, share - before);
    const int32_t limit = best_ ? static_cast<int32_t>(best_->size()) : ExactSearch::kMaxDepth + 1;
    const bool over = give > 0 && exact_->Run(give, limit);
    spent_ += exact_->spent() - before;
    if (over || exact_->spent() >= share) {
        if (exact_->best()) {
            best_ = exact_->best();
        }
        // A solution found, or none shorter than the best known: the search is over.
        done_ = exact_->best().has_value() || exact_->proven();
        exact_.reset();
    }
}

void SolutionSearch::StartRound() {
    // A solution of one move cannot be beaten.
    if (width_ >= kLastWidth || (best_ && best_->size() <= 1)) {
        done_ = true;
        return;
    }
    width_ *= 2;
    layer_.assign(1, startGrid_);
    trail_.clear();
    candidates_.clear();
    seen_.clear();
    seen_.insert(Fingerprint(startGrid_));
    nextNode_ = 0;
    rollOuts_ = 0;
    nextRollOut_ = 0;
    roundOver_ = false;
}

void SolutionSearch::Expand(int32_t node) {
    // Each move is tried on one working board and taken back: the letters come back exactly,
    // and the marks, which travel with their tiles, too.
    rules::LetterGrid grid = layer_[static_cast<std::size_t>(node)];
    for (const rules::Move& move : Moves()) {
        grid.Apply(move);
        ++spent_;
        // Every word reads somewhere only on a board estimated at nothing left to do, so the
        // game's evaluation runs only there.
        const int32_t estimate = MovesEstimate(grid, words_);
        if (estimate == 0) {
            rules::LetterGrid judged = grid;
            if (judged.Evaluate(words_).complete) {
                Found(node, move);
                return;
            }
        }
        // Boards told apart by their letters: the marks a path leaves rarely decide anything,
        // and the constructive solver's finishes settle them when they do.
        if (seen_.insert(Fingerprint(grid)).second) {
            candidates_.push_back(
                Candidate{estimate, static_cast<int32_t>(candidates_.size()), Step{node, move}});
        }
        grid.Apply(rules::Move{move.column, move.row, rules::Opposite(move.dir)});
    }
}

std::vector<rules::Move> SolutionSearch::PathTo(int32_t node) const {
    std::vector<rules::Move> moves;
    for (auto layer = trail_.rbegin(); layer != trail_.rend(); ++layer) {
        const Step& step = layer->at(static_cast<std::size_t>(node));
        moves.push_back(step.move);
        node = step.parent;
    }
    std::reverse(moves.begin(), moves.end());
    return moves;
}

void SolutionSearch::Found(int32_t node, const rules::Move& last) {
    std::vector<rules::Move> moves = PathTo(node);
    moves.push_back(last);
    best_ = std::move(moves);
    roundOver_ = true;
}

void SolutionSearch::RollOut(std::size_t node) {
    // The constructive solver finishes the most promising boards of the layer: the beam
    // brings letters close cheaply, the solver's cycles place the last ones.
    std::vector<rules::Move> moves = PathTo(static_cast<int32_t>(node));
    const std::vector<rules::Move> tail = Constructive(layer_[node], words_);
    spent_ += kRollOutSteps;
    if (!best_ || moves.size() + tail.size() < best_->size()) {
        moves.insert(moves.end(), tail.begin(), tail.end());
        Offer(moves);
    }
}

void SolutionSearch::NextLayer() {
    // The next layer's moves would make a solution no shorter than the best.
    const std::size_t depth = trail_.size() + 1;
    if (candidates_.empty() || (best_ && depth + 1 >= best_->size())) {
        roundOver_ = true;
        return;
    }
    const auto keep = std::min(candidates_.size(), static_cast<std::size_t>(width_));
    std::partial_sort(candidates_.begin(), candidates_.begin() + static_cast<std::ptrdiff_t>(keep),
                      candidates_.end(), [](const Candidate& a, const Candidate& b) {
                          return a.estimate != b.estimate ? a.estimate < b.estimate
                                                          : a.order < b.order;
                      });
    std::vector<rules::LetterGrid> next;
    std::vector<Step> steps;
    next.reserve(keep);
    steps.reserve(keep);
    for (std::size_t i = 0; i < keep; ++i) {
        const Step& step = candidates_[i].step;
        rules::LetterGrid grid = layer_[static_cast<std::size_t>(step.parent)];
        grid.Apply(step.move);
        grid.Evaluate(words_);
        next.push_back(std::move(grid));
        steps.push_back(step);
    }
    layer_ = std::move(next);
    trail_.push_back(std::move(steps));
    candidates_.clear();
    nextNode_ = 0;
    rollOuts_ = std::min(layer_.size(), static_cast<std::size_t>(kRollOuts));
    nextRollOut_ = 0;
}

}  // namespace wordloop
