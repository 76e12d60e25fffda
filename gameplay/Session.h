#pragma once
// One player's game in play, the way the scene sees it: the level number, the level's words
// and deal, the state of the board and its undo and redo history as whole states. It is handed
// its random sources, its memory of used words and its store, and keeps nothing process-wide,
// so two sessions can run side by side.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/LevelParams.h"
#include "content/LevelRecipe.h"
#include "content/RandomSource.h"
#include "gameplay/LevelStore.h"
#include "gameplay/SavedBoard.h"
#include "rules/LevelState.h"
#include "rules/Move.h"
#include "rules/WordMatch.h"

namespace wordloop {

class Session {
  public:
    // A deal given rather than drawn: `words` replace the drawn ones (nothing is drawn and the
    // memory of used words is left alone); `letters`, when not empty, are laid out as given
    // instead of being dealt.
    struct GivenDeal {
        std::vector<std::string> words;
        std::vector<std::string> letters;
    };

    // `wordSource` draws words; `letterSource` shuffles words and letters and draws fillers.
    Session(RandomSource& wordSource, RandomSource& letterSource,
            std::vector<std::string>& usedWords, LevelStore& store);

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The level the next set-up deals. LoadLevel takes it from the store; SetLevel sets it
    // without storing it.
    int32_t level() const { return level_; }
    void LoadLevel();
    void SetLevel(int32_t level) { level_ = level; }

    // A new board for the level: old words forgotten, words drawn (or given), letters dealt
    // (or given), the history emptied, the saved board dropped.
    void SetUp(const std::optional<GivenDeal>& given = std::nullopt);
    // Takes up the board the store keeps, when it is one of this level: words, board, marks,
    // moves and history as they were. A saved board that cannot be read, or is another
    // level's, is dropped with one log line, and false tells the caller to set up as usual.
    bool Resume();
    // The board in play and its history, as the store keeps them.
    SavedBoard Saved() const;
    // The level's letters dealt for `words` from the letter source, reshuffled (with the log
    // line " RESHUFFLE") while a word can be read.
    std::vector<std::string> DealLetters(const std::vector<std::string>& words);

    bool HasLevel() const { return state_.has_value(); }
    // Throws std::logic_error before the first set-up.
    const rules::LevelState& state() const;
    const std::shared_ptr<LevelParams>& params() const { return params_; }

    // A player's move, made on the state at once. The history takes it when the move is
    // judged: the state before it goes on the undo list, redo is forgotten.
    void Shift(const rules::Move& move);
    // The verdict after a finished move (or undo, or redo), its marks kept in the state; the
    // history takes the step now, and the store the board (or, once the level is complete,
    // forgets it).
    rules::MatchResult Evaluate();
    // The board as it was before the last move, and back again: its tiles and move count, each
    // tile keeping its mark for the next evaluation, as after a drag. False, and nothing
    // changes, when there is none.
    bool Undo();
    bool Redo();
    // The board the level was dealt: where the history starts.
    const rules::LevelState& dealt() const { return undo_.empty() ? state() : undo_.front(); }
    // The states Undo and Redo would restore, or null.
    const rules::LevelState* UndoTarget() const { return undo_.empty() ? nullptr : &undo_.back(); }
    const rules::LevelState* RedoTarget() const { return redo_.empty() ? nullptr : &redo_.back(); }
    // As the history stands once the step in progress is judged, not before.
    std::size_t undoDepth() const { return undo_.size(); }
    std::size_t redoDepth() const { return redo_.size(); }
    int32_t moves() const;

    // The level is complete: the number goes up by one (never past the largest) and is stored.
    void Advance();

    // For tools and tests that set a board up by hand: the state itself.
    rules::LevelState& stateForTests();

  private:
    enum class Step { None, Shift, Undo, Redo };
    // A step changes the state at once and the history when it is judged.
    void Begin(Step step);
    void CommitStep();
    // An undo or a redo: the layout of the last state of its list.
    bool Restore(Step step);

    LevelRecipe recipe_;
    RandomSource& letterSource_;
    std::vector<std::string>& usedWords_;
    LevelStore& store_;
    int32_t level_ = 1;
    std::shared_ptr<LevelParams> params_;
    std::optional<rules::LevelState> state_;
    std::vector<rules::LevelState> undo_;  // oldest first
    std::vector<rules::LevelState> redo_;  // last undone last
    Step pending_ = Step::None;
    std::optional<rules::LevelState> before_;  // the state the pending step left
};

}  // namespace wordloop
