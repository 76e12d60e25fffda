#include "app/FoundFeedback.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_set>

#include "board/Cell.h"
#include "board/GameBoard.h"
#include "board/Piece.h"
#include "content/GameState.h"
#include "gameplay/Main.h"
#include "platform/engine/Clock.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Ui.h"

namespace wordloop {
namespace {

// The tile's letter: the first child of the tile.
engine::Transform* LetterOf(const Piece& piece) {
    return piece.letterText != nullptr ? &piece.letterText->object().transform() : nullptr;
}

// The label object of a word slot, the text's own object.
engine::Transform& LabelOf(const engine::Text& text) {
    return text.object().transform();
}

std::unordered_set<const engine::Transform*> LettersOnBoard() {
    std::unordered_set<const engine::Transform*> letters;
    const GameBoard* board = GameBoard::Instance;
    if (board == nullptr) {
        return letters;
    }
    for (const auto& column : board->GetBoard()) {
        for (const auto& cell : column) {
            if (const Piece* piece = cell->GetPiece()) {
                letters.insert(LetterOf(*piece));
            }
        }
    }
    return letters;
}

}  // namespace

FoundFeedback::Seen FoundFeedback::Look() const {
    Seen seen;
    for (std::size_t i = 0; i < seen.words.size(); ++i) {
        const engine::Text* text = main->wordTexts.at(i);
        if (text == nullptr) {
            continue;
        }
        seen.words.at(i) = text->text;
        // Found as the slot shows it, by its check mark, whatever colours the look gives it: the
        // mark changes with the label, when the move's verdict is shown.
        const engine::SceneObject* mark = main->wordFoundMarks.at(i);
        seen.found.at(i) = !text->text.empty() && mark != nullptr && mark->shownSelf();
    }
    return seen;
}

void FoundFeedback::Update() {
    if (main == nullptr) {
        return;
    }
    const double now = engine::Clock::gameSeconds();
    const Seen seen = Look();
    // A new board (a set-up, a restored level) starts from what it shows: nothing to feel yet.
    const bool sameBoard = looked_ && seen.words == last_.words;
    if (!sameBoard) {
        celebrating_ = false;
    } else if (GameState::GetState() == GameState::NextAwait && !celebrating_ &&
               seen.found != last_.found) {
        Celebrate(seen, now);
    } else {
        bool anyFound = false;
        for (std::size_t i = 0; i < seen.found.size(); ++i) {
            if (seen.found.at(i) && !last_.found.at(i)) {
                PulseFound(i, now);
                anyFound = true;
            }
        }
        // One chime for the shift, however many words it found.
        if (anyFound && player != nullptr && chime != nullptr) {
            player->PlayOnce(chime);
        }
    }
    looked_ = true;
    last_ = seen;
    Animate(now);
}

void FoundFeedback::Pulse(engine::Transform& target, double start, float peak, bool onTile) {
    // A new beat on the same thing takes over from the one still running.
    std::erase_if(beats_, [&target](const Beat& b) { return b.target == &target; });
    beats_.push_back({&target, start, peak, onTile});
}

void FoundFeedback::PulseFound(std::size_t slot, double now) {
    const std::string& word = main->wordTexts.at(slot)->text;
    Pulse(LabelOf(*main->wordTexts.at(slot)), now, kLabelPop, false);
    if (const GameBoard* board = GameBoard::Instance) {
        for (const auto& column : board->GetBoard()) {
            for (const auto& cell : column) {
                const Piece* piece = cell->GetPiece();
                if (piece != nullptr && piece->isSolved && piece->solvedWord == word) {
                    if (engine::Transform* letter = LetterOf(*piece)) {
                        Pulse(*letter, now, kLetterPulse, true);
                    }
                }
            }
        }
    }
}

void FoundFeedback::Celebrate(const Seen& seen, double now) {
    celebrating_ = true;
    double labelAt = now;
    for (std::size_t i = 0; i < seen.words.size(); ++i) {
        if (!seen.words.at(i).empty()) {
            Pulse(LabelOf(*main->wordTexts.at(i)), labelAt, kLabelPop, false);
            labelAt += kLabelStepSeconds;
        }
    }
    if (const GameBoard* board = GameBoard::Instance) {
        for (const auto& column : board->GetBoard()) {
            for (const auto& cell : column) {
                if (const Piece* piece = cell->GetPiece()) {
                    if (engine::Transform* letter = LetterOf(*piece)) {
                        const double delay = kWaveStepSeconds * (cell->x + cell->y);
                        Pulse(*letter, now + delay, kLetterPulse, true);
                    }
                }
            }
        }
    }
}

void FoundFeedback::Animate(double now) {
    if (beats_.empty()) {
        return;
    }
    // A tile of a board set up since has gone with its board: its beat goes without a touch.
    const bool anyTile =
        std::any_of(beats_.begin(), beats_.end(), [](const Beat& b) { return b.onTile; });
    if (anyTile) {
        const auto onBoard = LettersOnBoard();
        std::erase_if(
            beats_, [&onBoard](const Beat& b) { return b.onTile && !onBoard.contains(b.target); });
    }
    std::erase_if(beats_, [now](const Beat& b) {
        const double t = (now - b.start) / kBeatSeconds;
        if (t >= 1.0) {
            b.target->scale = {1.0f, 1.0f};
            return true;
        }
        const float swell = t <= 0.0 ? 0.0f : static_cast<float>(std::sin(std::numbers::pi * t));
        const float s = 1.0f + (b.peak - 1.0f) * swell;
        b.target->scale = {s, s};
        return false;
    });
}

double FoundFeedback::SecondsToNextChange() const {
    return beats_.empty() ? kNever : 0.0;
}

}  // namespace wordloop
