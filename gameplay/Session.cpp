/*
 * Plays one level's board with a history that lags a step behind it. Shift, Undo and Redo change
 * state_ at once, while before_ and pending_ hold the step until Evaluate, or the next step,
 * commits it to the lists. Evaluate then stores the board, or erases it once the level is
 * complete. SetUp and Resume replace the board and history together; Resume checks against level_,
 * so the level must be loaded first.
 */
#include "gameplay/Session.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "platform/engine/Log.h"
#include "rules/Deal.h"

namespace wordloop {

Session::Session(RandomSource& wordSource, RandomSource& letterSource,
                 std::vector<std::string>& usedWords, LevelStore& store)
    : recipe_(wordSource, letterSource, usedWords),
      letterSource_(letterSource),
      usedWords_(usedWords),
      store_(store) {}

void Session::LoadLevel() {
    level_ = store_.GetLevel();
}

void Session::SetUp(const std::optional<GivenDeal>& given) {
    // A given deal draws nothing, so it leaves the memory of used words as it is.
    if (!given) {
        recipe_.ClearOldUsedWords();
    }
    params_ = given ? std::make_shared<LevelParams>(LevelParams{given->words})
                    : recipe_.GetLevelParams(level_);
    const std::vector<std::string> letters =
        given && !given->letters.empty() ? given->letters : DealLetters(params_->words);
    state_.emplace(params_->words, letters);
    undo_.clear();
    redo_.clear();
    pending_ = Step::None;
    before_.reset();
    // Erased last, so a set-up that throws while drawing or dealing leaves the stored board in
    // place.
    store_.EraseBoard();
}

bool Session::Resume() {
    const std::optional<std::string> text = store_.GetBoard();
    if (!text) {
        return false;
    }
    // Parsed into a local first: a refused record leaves the session's own fields untouched.
    std::optional<SavedBoard> saved;
    try {
        saved = SavedBoard::FromText(*text);
    } catch (const std::invalid_argument& e) {
        engine::Log::Line(std::string("SAVED GAME DROPPED: ") + e.what());
        return false;
    }
    if (saved->level != level_) {
        engine::Log::Line("SAVED GAME DROPPED: it is of level " + std::to_string(saved->level) +
                          ", the player is on level " + std::to_string(level_));
        return false;
    }
    // The words are this level's as if just drawn: the next levels do not draw them again soon.
    recipe_.ClearOldUsedWords();
    for (const std::string& word : saved->state.words()) {
        if (std::find(usedWords_.begin(), usedWords_.end(), word) == usedWords_.end()) {
            usedWords_.push_back(word);
        }
    }
    // Copies the words before the next line moves the state that holds them.
    params_ = std::make_shared<LevelParams>(LevelParams{saved->state.words()});
    state_.emplace(std::move(saved->state));
    undo_ = std::move(saved->undo);
    redo_ = std::move(saved->redo);
    pending_ = Step::None;
    before_.reset();
    return true;
}

SavedBoard Session::Saved() const {
    return SavedBoard{level_, state(), undo_, redo_};
}

std::vector<std::string> Session::DealLetters(const std::vector<std::string>& words) {
    return rules::Deal(words, letterSource_, [] { engine::Log::Line(" RESHUFFLE"); });
}

const rules::LevelState& Session::state() const {
    if (!state_) {
        throw std::logic_error("the session has no level set up");
    }
    return *state_;
}

rules::LevelState& Session::stateForTests() {
    static_cast<void>(state());
    return *state_;
}

int32_t Session::moves() const {
    // Until a step is judged the count is that of the board before it: a move made at 4 still
    // reads 4.
    if (before_) {
        return before_->moves();
    }
    return state_ ? state_->moves() : 0;
}

void Session::Begin(Step step) {
    // before_ has room for one state, so a step not yet judged goes into the history before the
    // new one starts.
    CommitStep();
    before_ = state();
    pending_ = step;
}

void Session::CommitStep() {
    switch (std::exchange(pending_, Step::None)) {
        case Step::None:
            break;
        case Step::Shift:
            undo_.push_back(std::move(*before_));
            redo_.clear();
            break;
        // Restore only read the list's last state; it leaves the list here. With undo [A, B] and
        // board C, an undo shows B's layout, then commits to undo [A], redo [C].
        case Step::Undo:
            undo_.pop_back();
            redo_.push_back(std::move(*before_));
            break;
        case Step::Redo:
            redo_.pop_back();
            undo_.push_back(std::move(*before_));
            break;
    }
    before_.reset();
}

void Session::Shift(const rules::Move& move) {
    // Applied to a copy, so a move that throws changes neither the board nor the history.
    rules::LevelState next = state();
    next.Apply(move);
    Begin(Step::Shift);
    *state_ = std::move(next);
}

rules::MatchResult Session::Evaluate() {
    static_cast<void>(state());
    // Must come before Saved(), or the stored history would lack the step just made.
    CommitStep();
    rules::MatchResult result = state_->Evaluate();
    // Kept in the same frame's commit as the preferences: a kill leaves the board before the
    // step or after it. A completed level has nothing left to take up.
    if (result.complete) {
        store_.EraseBoard();
    } else {
        store_.SetBoard(Saved().ToText());
    }
    return result;
}

bool Session::Undo() {
    return Restore(Step::Undo);
}

bool Session::Redo() {
    return Restore(Step::Redo);
}

bool Session::Restore(Step step) {
    // Puts an unjudged move on the undo list first, so that move is the one undone.
    CommitStep();
    const std::vector<rules::LevelState>& from = step == Step::Undo ? undo_ : redo_;
    if (from.empty() || !state_) {
        return false;
    }
    // Nothing is pending by now, so Begin leaves the lists alone and from.back() is still the
    // target.
    Begin(step);
    state_->TakeLayout(from.back());
    return true;
}

void Session::Advance() {
    // The last level number stays where it is rather than wrapping to a negative one.
    if (level_ < std::numeric_limits<int32_t>::max()) {
        ++level_;
    }
    store_.SetLevel(level_);
}

}  // namespace wordloop
