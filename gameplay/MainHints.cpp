// The controller's par and hints: the background search taken in once a frame, the hint
// button, and the level judged against par at completion.
#include <algorithm>
#include <string>

#include "board/Cell.h"
#include "board/GameBoard.h"
#include "board/Mover.h"
#include "content/GameState.h"
#include "gameplay/Main.h"

namespace wordloop {

namespace {

std::string Counted(int32_t n, const char* one, const char* many) {
    return std::to_string(n) + (n == 1 ? one : many);
}

// Three stars at or under par, two up to a margin above it, one beyond.
int32_t StarsFor(int32_t moves, int32_t par) {
    if (moves <= par) {
        return 3;
    }
    return moves <= par + std::max(2, par / 4) ? 2 : 1;
}

// The level-complete panel's line: the moves the board took, the hints used, par.
std::string CompletionMessage(int32_t moves, int32_t hints, std::optional<int32_t> par) {
    std::string text = "Every word found in " + Counted(moves, " move", " moves");
    if (hints > 0) {
        text += ", with " + Counted(hints, " hint", " hints");
    }
    text += '!';
    if (par) {
        text += " Par " + std::to_string(*par) + '.';
    }
    return text;
}

}  // namespace

void Main::Update() {
    if (session_ == nullptr || !session().HasLevel() || GameState::IsState(GameState::NextAwait)) {
        return;
    }
    // Only a judged board: mid-glide the state has moved but its marks are not settled.
    if (MoverIdle() && replaying == Replay::None) {
        hintPlan.Update(state());
    }
    UpdatePar();
}

double Main::SecondsToNextChange() const {
    // A thread wakes the front end itself when its answer is in.
    return hintPlan.NeedsFrames() ? 0.0 : kNever;
}

void Main::UpdatePar() {
    if (parText != nullptr) {
        const std::optional<int32_t> p = par();
        parText->text = p ? "PAR " + std::to_string(*p) : "";
    }
}

std::optional<rules::Move> Main::hint() const {
    if (session_ == nullptr || !session().HasLevel() || !GameState::IsState(GameState::Active)) {
        return std::nullopt;
    }
    return hintPlan.HintFor(state());
}

bool Main::CanHint() const {
    return MoverIdle() && BoardOpen() && hint().has_value();
}

bool Main::Hint() {
    if (!CanHint()) {
        return false;
    }
    if (!hintShown_) {
        hintShown_ = true;
        ++hintsUsed_;
        return true;
    }
    const rules::Move move = *hint();
    Piece* piece = gameBoard->GetCell(move.column, move.row).GetPiece();
    return Mover::instance->ShiftLine(piece, move.dir);
}

void Main::OnHintButtonClick() {
    Hint();
}

void Main::FinishHintSearchForTests() {
    // Par's search may end on a board the player has left, which starts one for the board now.
    Update();
    for (int32_t round = 0; round < 3 && hintPlan.Working(); ++round) {
        hintPlan.Finish();
        Update();
    }
}

void Main::JudgeAgainstPar() {
    const std::optional<int32_t> p = hintPlan.FinishPar();
    hintPlan.Stop();
    hintShown_ = false;
    UpdatePar();
    stars_.reset();
    if (p) {
        stars_ = StarsFor(moveCount(), *p);
    }
    for (std::size_t i = 0; i < levelCompleteStars.size(); ++i) {
        if (engine::SceneObject* star = levelCompleteStars.at(i); star != nullptr) {
            star->SetShown(static_cast<int32_t>(i) < stars_.value_or(1));
        }
    }
    levelCompleteMessage->text = CompletionMessage(moveCount(), hintsUsed_, p);
}

}  // namespace wordloop
