// Par and hints in the game scene: par in the top bar and on the level-complete panel with its
// stars, the hint button and key H (show, then make the move), and hints that keep up with the
// board.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "solver/SampleLevels.h"
#include "tests/gameplay/PlayFixture.h"

namespace wordloop {

void PrintTo(const LevelBand& band, std::ostream* os) {
    *os << band.Name();
}

namespace testing {
namespace {

using rules::Direction;

// CatDogRows has par 2.

// Row 7 is all Z: moving it changes no letter, only the count.
constexpr rules::Move kQuiet{0, 7, Direction::Right};

class HintTest : public PlayFixture {
  protected:
    void Start(const std::vector<std::string>& words, const Rows& rows) {
        SkipTutorial();
        ForceDeal(words, rows);
        Launch();
        Settle();
    }
    // The background search's answer, taken in, and a frame that draws it.
    void Settle() {
        controller().FinishHintSearchForTests();
        h().Frames(1);
    }
    static bool Shown(const std::string& name) {
        return engine::SceneObject::FindShown(name) != nullptr;
    }
    static std::string ParLabel() { return Object("ParValue").Require<engine::Text>().text; }
    static std::string Message() {
        return Object("LevelCompleteMessage").Require<engine::Text>().text;
    }
    static bool HintButtonEnabled() {
        return Object("HintButton").Require<engine::Button>().enabled;
    }
    // One press of the hint button and the glide it may start.
    void PressHint() {
        Tap("HintButton");
        RunUntilIdle();
        Settle();
    }
    void WaitForPanel() {
        ASSERT_TRUE(
            h().RunUntil([] { return PanelShown(controller().levelCompleteAnimator); }, 120));
    }
};

TEST_F(HintTest, ParShowsInTheTopBarAndThePanelJudgesTheMovesAgainstIt) {
    struct Case {
        int32_t quietMoves;
        int32_t stars;
        const char* message;
    };
    // Par 2: two stars up to par + 2, one beyond.
    const Case cases[] = {
        {0, 3, "Every word found in 2 moves! Par 2."},
        {2, 2, "Every word found in 4 moves! Par 2."},
        {3, 1, "Every word found in 5 moves! Par 2."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Start({"CAT", "DOG"}, CatDogRows());
        h().Frames(1);
        EXPECT_EQ(controller().par(), 2);
        EXPECT_EQ(ParLabel(), "PAR 2");
        for (int32_t i = 0; i < c.quietMoves; ++i) {
            Drag(kQuiet);
        }
        Drag({0, 0, Direction::Right});
        Drag({0, 2, Direction::Right});
        WaitForPanel();
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(controller().stars(), c.stars);
        for (int32_t i = 0; i < 3; ++i) {
            const std::string name =
                i == 0 ? "LevelCompleteStar" : "LevelCompleteStar" + std::to_string(i + 1);
            EXPECT_EQ(Shown(name), i < c.stars) << name;
        }
        harness.reset();
    }
}

TEST_F(HintTest, TheFirstPressShowsTheArrowTheSecondMakesTheMove) {
    Start({"CAT", "DOG"}, CatDogRows());
    const std::optional<rules::Move> hint = controller().hint();
    ASSERT_TRUE(hint.has_value());
    EXPECT_TRUE(HintButtonEnabled());
    EXPECT_FALSE(Shown("HintArrow"));

    Tap("HintButton");
    h().Frames(1);
    EXPECT_TRUE(controller().hintShown());
    EXPECT_TRUE(Shown("HintArrow"));
    EXPECT_EQ(controller().moveCount(), 0);
    EXPECT_EQ(controller().hintsUsed(), 1);

    const int slides = SlideSounds();
    PressHint();
    EXPECT_EQ(SlideSounds(), slides + 1);  // through the mover, as a drag
    EXPECT_EQ(controller().moveCount(), 1);
    EXPECT_EQ(controller().hintsUsed(), 1);
    EXPECT_FALSE(Shown("HintArrow"));
    EXPECT_EQ(controller().undoDepth(), 1u);

    // Key H works the same: show, then move; the level completes with the hints named.
    KeyAndSettle("H");
    EXPECT_EQ(controller().hintsUsed(), 2);
    KeyAndSettle("H");
    Settle();
    EXPECT_TRUE(GameState::IsState(GameState::NextAwait));
    WaitForPanel();
    EXPECT_EQ(Message(), "Every word found in 2 moves, with 2 hints! Par 2.");
}

TEST_F(HintTest, AMoveOffThePlanGetsANewHintThatStillCompletes) {
    Start({"CAT", "DOG"}, CatDogRows());
    Drag({3, 0, Direction::Down});
    Drag({1, 4, Direction::Left});
    Settle();
    for (int32_t press = 0; press < 40 && !GameState::IsState(GameState::NextAwait); ++press) {
        ASSERT_TRUE(controller().hint().has_value()) << press;
        PressHint();
    }
    EXPECT_TRUE(GameState::IsState(GameState::NextAwait));
    EXPECT_EQ(controller().par(), 2);  // par stays the dealt board's
}

TEST_F(HintTest, TheHintButtonIsDimmedWhereverTheBoardCannotBeWorked) {
    Start({"CAT", "DOG"}, CatDogRows());
    h().Frames(1);
    ASSERT_TRUE(HintButtonEnabled());
    Tap("PauseButton");
    SettlePanels();
    EXPECT_FALSE(HintButtonEnabled());
    EXPECT_FALSE(controller().Hint());
    Tap("PauseCloseButton");
    SettlePanels();
    EXPECT_TRUE(HintButtonEnabled());

    // Mid-glide there is no settled board to hint from.
    Drag({0, 0, Direction::Right});
    Drag({0, 2, Direction::Right});
    EXPECT_TRUE(GameState::IsState(GameState::NextAwait));
    h().Frames(1);
    EXPECT_FALSE(HintButtonEnabled());
    EXPECT_FALSE(controller().hint().has_value());
}

// Pressing only the hint button completes dealt levels of every band in at most par moves.
class HintOnlyTest : public HintTest, public ::testing::WithParamInterface<LevelBand> {};

TEST_P(HintOnlyTest, CompletesTheDealtBoardInAtMostParMoves) {
    const LevelBand& band = GetParam();
    std::mt19937 rng(static_cast<std::mt19937::result_type>(900 + band.firstLevel));
    const std::vector<std::string> words = SampleLevels::PickWords(band.lengths, rng);
    const std::vector<std::string> letters = SampleLevels::Deal(words, rng);
    Rows rows;
    for (int32_t y = 0; y < rules::kRows; ++y) {
        std::string row;
        for (int32_t x = 0; x < rules::kCols; ++x) {
            row += letters.at(static_cast<std::size_t>(y * rules::kCols + x));
        }
        rows.push_back(row);
    }
    Start(words, rows);
    const std::optional<int32_t> par = controller().par();
    ASSERT_TRUE(par.has_value());
    for (int32_t press = 0; press < 2 * *par + 2 && !GameState::IsState(GameState::NextAwait);
         ++press) {
        PressHint();
    }
    ASSERT_TRUE(GameState::IsState(GameState::NextAwait));
    EXPECT_LE(controller().moveCount(), *par);
    EXPECT_EQ(controller().hintsUsed(), *par);
    EXPECT_EQ(controller().stars(), 3);
}

INSTANTIATE_TEST_SUITE_P(EveryBand, HintOnlyTest, ::testing::ValuesIn(SampleLevels::Bands()),
                         [](const ::testing::TestParamInfo<LevelBand>& info) {
                             return "Levels" + std::to_string(info.param.firstLevel);
                         });

}  // namespace
}  // namespace testing
}  // namespace wordloop
