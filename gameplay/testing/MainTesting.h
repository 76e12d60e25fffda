#pragma once

// Test-only access to the game controller's private operations and review state. The game
// never includes this. To force a known board, prefer Main::SetDealOverrideForTests.

#include <memory>
#include <string>
#include <vector>

#include "content/LevelParams.h"
#include "board/GameBoard.h"
#include "gameplay/Main.h"
#include "rules/BoardSize.h"
#include "rules/LevelState.h"

namespace wordloop {

class MainTesting {
  public:
    MainTesting() = delete;

    static std::vector<std::string> GetLevelLetters(Main& main,
                                                    const std::shared_ptr<LevelParams>& params) {
        return main.GetLevelLetters(params);
    }
    // Judges `letters` against the controller's current words.
    static bool IsWordSolved(const Main& main, const std::vector<std::string>& letters) {
        return main.IsWordSolved(letters);
    }
    // One evaluation of the board as it stands: tile marks and label colours change.
    static bool IsLevelComplete(Main& main) { return main.IsLevelComplete(); }
    // Puts the letters of `rows` (row 0 first) on the tiles where they stand, keeping their
    // marks, and shows them: a board set up by hand.
    static void PlaceLetters(Main& main, const std::vector<std::string>& rows) {
        rules::LevelState& state = main.session().stateForTests();
        for (int32_t y = 0; y < rules::kRows; ++y) {
            for (int32_t x = 0; x < rules::kCols; ++x) {
                state.PlaceLetter(
                    x, y, rows.at(static_cast<std::size_t>(y)).at(static_cast<std::size_t>(x)));
            }
        }
        GameBoard::Instance->Follow();
    }

    static bool HasReviewClient(const Main& main) { return main.reviewClient != nullptr; }
    static const ReviewInfoRef& ReviewInfo(const Main& main) { return main.reviewInfo; }
};

}  // namespace wordloop
