#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/gameplay/PlayFixture.h"

namespace wordloop::testing {
namespace {

// A press let go before it dragged past the threshold is over: nothing it pressed moves
// later, whatever the pointer does next, and the next press and drag moves its own line.
class TapMendTest : public PlayFixture {
  protected:
    void TapTile(int32_t x, int32_t y) { h().Click(h().ScreenPointOf(TileAt(x, y).object())); }
    engine::Vec2 nextAt;  // where the Next button was
};

struct TapCase {
    const char* name;
    std::function<void()> before;  // play that may move lines, not measured
    std::function<void()> taps;    // presses that must move nothing
    std::function<void()> after;   // back to open play, if the taps left it
};

TEST_F(TapMendTest, ATapNeverMovesALineLater) {
    const rules::Move swipe{4, 5, rules::Direction::Down};
    const TapCase cases[] = {
        {"TapATileThenSwipeAnother", nullptr, [this] { TapTile(1, 2); }, nullptr},
        {"TapATileThenTapPause", nullptr,
         [this] {
             TapTile(1, 2);
             Tap("PauseButton");
             SettlePanels();
             EXPECT_TRUE(PanelShown(controller().pauseAnimator));
         },
         [this] {
             Tap("PauseCloseButton");
             SettlePanels();
         }},
        {"TapNextTwiceQuickly",
         [this] {
             PlayFixture::Drag({0, 0, rules::Direction::Right});
             ASSERT_TRUE(
                 h().RunUntil([] { return PanelShown(controller().levelCompleteAnimator); }, 120));
             SettlePanels();
             nextAt = h().ScreenPointOf(Object("NextButton"));
             h().Click(nextAt);
             ASSERT_TRUE(GameState::IsState(GameState::Active));
         },
         // The second tap lands where Next was, on a tile of the new board.
         [this] { h().Click(nextAt); }, nullptr},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        SkipTutorial();
        ForceDeal({"CAT"}, OneMoveCatRows());
        Launch();
        if (c.before) {
            c.before();
        }
        const Rows board = BoardRows();
        const int slides = SlideSounds();
        c.taps();
        h().Frames(30);
        EXPECT_EQ(BoardRows(), board);
        EXPECT_EQ(SlideSounds(), slides);
        EXPECT_EQ(mover().state(), Mover::MoveState::Idle);
        if (c.after) {
            c.after();
        }

        Drag(swipe);
        EXPECT_EQ(BoardRows(), Shifted(board, swipe));
        EXPECT_EQ(SlideSounds(), slides + 1);
        harness.reset();
    }
}

}  // namespace
}  // namespace wordloop::testing
