#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "content/GameState.h"
#include "tests/gameplay/GameSceneFixture.h"

namespace wordloop::testing {
namespace {

// How far the controller's set-up has got, seen from inside a service call.
struct Progress {
    GameState::States state;
    bool tutorialShown;
    int reviewClients;
    int reviewRequests;
    int32_t currentLevel;
    std::string levelLabel;
    std::size_t tiles;
    std::optional<int32_t> counter;
    bool operator==(const Progress&) const = default;
};

void PrintTo(const Progress& p, std::ostream* os) {
    *os << "{state " << p.state << ", tutorial " << (p.tutorialShown ? "shown" : "hidden")
        << ", review clients " << p.reviewClients << ", requests " << p.reviewRequests << ", level "
        << p.currentLevel << ", label \"" << p.levelLabel << "\", tiles " << p.tiles << ", counter "
        << (p.counter ? std::to_string(*p.counter) : "none") << "}";
}

class SetUpOrderTest : public GameSceneFixture {
  protected:
    Progress Now() {
        return {GameState::GetState(),     PanelShown(controller().tutorialAnimator),
                review->clientsCreated(),  review->requests(),
                controller().currentLevel, LevelLabel(),
                board().pieces().size(),   StoredInt("interst_counter")};
    }
};

// The advertising service starts after the tutorial decision and the review client, before the
// stored level is read; the first level set-up asks for the review information, then paces the
// advertisement, and only then shows and builds the level.
TEST_F(SetUpOrderTest, SceneStartRunsTheHooksInTheirPlaces) {
    StoreInt("level", 13);
    StoreInt("interst_counter", 4);
    std::vector<Progress> seen;
    whenAdsInitialize = [&] { seen.push_back(Now()); };
    whenAdsShow = [&] { seen.push_back(Now()); };
    GameState::SetState(GameState::Active);  // so Tutorial below shows the set-up's decision
    Launch();
    seen.push_back(Now());

    const Progress atInitialize{GameState::Tutorial, true, 1, 0, 0, "1", 0, 4};
    const Progress atShow{GameState::Tutorial, true, 1, 1, 13, "1", 0, 4};
    const Progress afterwards{GameState::Tutorial, true, 1, 1, 13, "13", 48, 0};
    EXPECT_EQ(seen, (std::vector<Progress>{atInitialize, atShow, afterwards}));
}

// Next and Restart count the press before the level set-up, which paces the advertisement on
// the old board; the panel closes, and Next makes play active, only after the new level is up.
TEST_F(SetUpOrderTest, PressesCountFirstAndCloseTheirPanelLast) {
    struct Case {
        const char* button;
        GameState::States stateAtShow;
    };
    for (const Case& c :
         {Case{"NextButton", GameState::NextAwait}, Case{"RestartButton", GameState::Active}}) {
        SCOPED_TRACE(c.button);
        SkipTutorial();
        StoreInt("interst_counter", 3);
        ForceDeal({"CAT"}, OneMoveCatRows());
        Launch();
        engine::Panel* panel = nullptr;
        if (c.stateAtShow == GameState::NextAwait) {
            Drag(0, 0, Dir::Right);
            panel = controller().levelCompleteAnimator;
            ASSERT_TRUE(h().RunUntil([panel] { return PanelShown(panel); }, 120));
        } else {
            Tap("PauseButton");
            panel = controller().pauseAnimator;
        }
        SettlePanels();
        const std::vector<engine::SceneObject*> oldTiles = board().pieces();

        struct AtShow {
            std::optional<int32_t> counter;
            GameState::States state;
            bool panelShown;
            bool oldBoard;
        };
        std::vector<AtShow> seen;
        whenAdsShow = [&] {
            seen.push_back({StoredInt("interst_counter"), GameState::GetState(), PanelShown(panel),
                            board().pieces() == oldTiles});
        };
        Tap(c.button);
        whenAdsShow = nullptr;

        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].counter, 4);
        EXPECT_EQ(seen[0].state, c.stateAtShow);
        EXPECT_TRUE(seen[0].panelShown);
        EXPECT_TRUE(seen[0].oldBoard);
        EXPECT_EQ(StoredInt("interst_counter"), 0);
        EXPECT_FALSE(PanelShown(panel));
        EXPECT_TRUE(GameState::IsState(GameState::Active));
        EXPECT_NE(board().pieces(), oldTiles);
        harness.reset();
    }
}

// Each set-up trims the memory of used words before it draws: a memory of exactly 50 is kept
// whole and the level's words join it; one of 51 loses its 10 oldest first.
TEST_F(SetUpOrderTest, TheMemoryIsTrimmedBeforeTheWordsAreDrawn) {
    struct Case {
        int kept;
        std::size_t sizeAfter;  // level 21 draws two words
        const char* oldest;
    };
    for (const Case& c : {Case{50, 52, "W1"}, Case{51, 43, "W11"}}) {
        SCOPED_TRACE(c.kept);
        ContentTesting::Reset();
        for (int i = 1; i <= c.kept; ++i) {
            GameState::UsedWords.push_back("W" + std::to_string(i));
        }
        SkipTutorial();
        StoreInt("level", 21);
        Launch();
        ASSERT_EQ(GameState::UsedWords.size(), c.sizeAfter);
        EXPECT_EQ(GameState::UsedWords.front(), c.oldest);
        // The level's words are the newest entries.
        std::vector<std::string> newest(GameState::UsedWords.end() - 2, GameState::UsedWords.end());
        std::vector<std::string> words = controller().currentLevelParams->words;
        std::sort(newest.begin(), newest.end());
        std::sort(words.begin(), words.end());
        EXPECT_EQ(newest, words);
        harness.reset();
    }
}

}  // namespace
}  // namespace wordloop::testing
