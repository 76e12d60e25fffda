#pragma once

// Test-only access to the game controller's private operations and review state. The game
// never includes this. To force a known board, prefer Main::SetDealOverrideForTests.

#include <memory>
#include <string>
#include <vector>

#include "content/LevelParams.h"
#include "gameplay/Main.h"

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

    static bool HasReviewClient(const Main& main) { return main.reviewClient != nullptr; }
    static const ReviewInfoRef& ReviewInfo(const Main& main) { return main.reviewInfo; }
};

}  // namespace wordloop
