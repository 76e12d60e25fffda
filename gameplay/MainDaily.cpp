// The daily board in the game scene: its deal at set-up, its result at completion, and Share.
#include "content/DailyBoard.h"
#include "gameplay/Main.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Share.h"
#include "services/DailyPlay.h"
#include "services/PlayTotals.h"

namespace wordloop {

std::optional<Session::GivenDeal> Main::DailyDeal() const {
    if (!dailyDate_) {
        return std::nullopt;
    }
    DailyBoard board = DailyBoard::For(*dailyDate_);
    return Session::GivenDeal{std::move(board.words), std::move(board.letters)};
}

void Main::RecordCompletion() {
    engine::PrefsStore& store = engine::Engine::Get().prefs();
    PlayTotals::Add(store, moveCount(), hintsUsed_);
    if (!dailyDate_) {
        return;
    }
    dailyResult_ = DailyResult{moveCount(), hintsUsed_, par(), stars_};
    // Only today's board counts (begun today or finished today), and only its first
    // completion; the others are practice.
    if (dailyWasToday_ || *dailyDate_ == DailyPlay::Today()) {
        DailyRecords(store).RecordFirst(*dailyDate_, *dailyResult_);
    }
    shareText_ = DailyPlay::ShareText(*dailyDate_, *dailyResult_);
    if (shareButton != nullptr) {
        shareButton->SetShown(true);
    }
}

void Main::OnShareButtonClick() {
    if (!shareText_.empty()) {
        engine::Share::Text(shareText_);
    }
}

}  // namespace wordloop
