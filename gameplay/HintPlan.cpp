/*
 * Keeps at most one search worker and turns its answer into par and a plan of moves. Reset starts
 * the search of the dealt board; Update then takes in a finished answer, follows the player's
 * board and starts a new search when no plan fits. planBoard_ and plan_ must change together,
 * because the first move of plan_ applies to planBoard_.
 */
#include "gameplay/HintPlan.h"

#include <utility>

#include "solver/SolutionSearch.h"

namespace wordloop {

void HintPlan::Reset(const rules::LevelState& dealt) {
    Stop();
    par_.reset();
    worker_ = std::make_unique<SolutionWorker>(dealt, SolutionSearch::kParSteps,
                                               mode_.value_or(SolutionWorker::DefaultMode()));
    workingOnPar_ = true;
}

void HintPlan::Stop() {
    worker_.reset();
    unsolved_.reset();
    planBoard_.reset();
    plan_.clear();
}

void HintPlan::Take() {
    // Par's search also supplies the first plan: a solution of five moves gives par 5 and five
    // moves in plan_. Without a solution par stays empty.
    if (worker_->best()) {
        if (workingOnPar_) {
            par_ = static_cast<int32_t>(worker_->best()->size());
        }
        planBoard_ = worker_->board();
        plan_ = *worker_->best();
    } else {
        unsolved_ = worker_->board().grid();
    }
    worker_.reset();
    workingOnPar_ = false;
}

void HintPlan::Follow(const rules::LevelState& now) {
    if (!planBoard_ || planBoard_->grid() == now.grid()) {
        return;
    }
    // The move the plan named, judged as the game judges it, leaves the plan's next board.
    if (!plan_.empty()) {
        rules::LevelState next = *planBoard_;
        next.Apply(plan_.front());
        next.Evaluate();
        if (next.grid() == now.grid()) {
            planBoard_ = std::move(next);
            plan_.erase(plan_.begin());
            return;
        }
    }
    planBoard_.reset();
    plan_.clear();
}

void HintPlan::Update(const rules::LevelState& now) {
    if (worker_ && worker_->Poll()) {
        Take();
    }
    // Runs after Take, since a fresh answer may be for a board the player has already moved on
    // from.
    Follow(now);
    if (planBoard_) {
        return;
    }
    // A hint search for a board the player has since left is of no use; par's search always
    // runs to its end.
    if (worker_ && !workingOnPar_ && worker_->board().grid() != now.grid()) {
        worker_.reset();
    }
    // An empty unsolved_ differs from any grid, so it never blocks a search.
    if (!worker_ && unsolved_ != now.grid()) {
        worker_ = std::make_unique<SolutionWorker>(now, SolutionSearch::kGameSteps,
                                                   mode_.value_or(SolutionWorker::DefaultMode()));
    }
}

std::optional<int32_t> HintPlan::FinishPar() {
    if (worker_ && workingOnPar_) {
        worker_->Finish();
        Take();
    }
    return par_;
}

void HintPlan::Finish() {
    if (worker_) {
        worker_->Finish();
        Take();
    }
}

std::optional<rules::Move> HintPlan::HintFor(const rules::LevelState& now) const {
    // The plan is empty once its last move is made, and front() needs an element.
    if (!planBoard_ || plan_.empty() || planBoard_->grid() != now.grid()) {
        return std::nullopt;
    }
    return plan_.front();
}

}  // namespace wordloop
