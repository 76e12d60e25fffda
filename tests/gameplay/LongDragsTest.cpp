#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Prefs.h"
#include "services/LongDrags.h"
#include "tests/gameplay/PlayFixture.h"

namespace wordloop::testing {
namespace {

// One cell's pitch on the headless screen (a pixel per canvas unit) and the first shift's
// threshold.
constexpr float kPitch = 160.0f;
constexpr float kThreshold = 24.0f;

// CAT and DOG a shift away each; row 4 of letters no word uses, to count its shifts by.
Rows CountingRows() {
    Rows rows = CatDogRows();
    rows[4] = "BEFHIJ";
    return rows;
}

std::string RotatedRight(const std::string& row, int cells) {
    const auto n = static_cast<int>(row.size());
    std::string out = row;
    for (int x = 0; x < n; ++x) {
        out[static_cast<std::size_t>((x + cells) % n)] = row[static_cast<std::size_t>(x)];
    }
    return out;
}

class LongDragsTest : public PlayFixture {
  protected:
    void Start(const char* stored, const std::vector<std::string>& words, const Rows& rows) {
        SkipTutorial();
        if (stored != nullptr) {
            pendingPrefs->SetText(LongDrags::kTable, LongDrags::kKey, stored);
        }
        ForceDeal(words, rows);
        Launch();
    }
    // Presses the tile on (x, y), moves the finger `distance` pixels right and holds it there
    // while every glide it earns runs, then lets go there.
    void HeldDragRight(int32_t x, int32_t y, float distance) {
        const engine::Vec2 from = h().ScreenPointOf(TileAt(x, y).object());
        const engine::Vec2 to = from + engine::Vec2{distance, 0};
        h().Press(from);
        h().Move(to);
        h().Frames(240);
        h().Release(to);
        RunUntilIdle();
        h().Frames(30);  // nothing more comes after the finger is up
    }
};

// Off (the default, and any stored value but "on") a drag shifts one cell however far it goes;
// on, a held drag shifts one more cell for each further pitch the finger passes, each a move,
// and undo takes them back one cell at a time.
TEST_F(LongDragsTest, AHeldDragShiftsOneCellForEveryPitchOnlyWhenOn) {
    struct Case {
        const char* stored;  // the "settings" record, nullptr for none
        float distance;      // pixels to the right
        int shifts;
        bool logged;  // a stored value that is no setting is reported
    };
    const Case cases[] = {
        {nullptr, kThreshold + 2.5f * kPitch, 1, false},
        {"off", kThreshold + 2.5f * kPitch, 1, false},
        {"yes", kThreshold + 2.5f * kPitch, 1, true},
        {"on", kThreshold + 0.5f * kPitch, 1, false},
        {"on", kThreshold + 2.0f * kPitch, 2, false},  // exactly at the third cell: not past it
        {"on", kThreshold + 2.5f * kPitch, 3, false},
        {"on", kThreshold + 4.5f * kPitch, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "none") + " " + std::to_string(c.distance));
        NewLog();
        Start(c.stored, {"CAT", "DOG"}, CountingRows());
        const std::vector<std::string> log = NewLog();
        EXPECT_EQ(CountLines(log,
                             "Long drags: the stored setting 'yes' is neither 'on' nor 'off'; "
                             "they stay off"),
                  c.logged ? 1 : 0);
        const int slides = SlideSounds();
        HeldDragRight(1, 4, c.distance);
        EXPECT_EQ(BoardRows()[4], RotatedRight("BEFHIJ", c.shifts));
        EXPECT_EQ(controller().moveCount(), c.shifts);
        EXPECT_EQ(SlideSounds(), slides + c.shifts);
        for (int left = c.shifts - 1; left >= 0; --left) {
            KeyAndSettle("Ctrl+Z");
            EXPECT_EQ(BoardRows()[4], RotatedRight("BEFHIJ", left));
            EXPECT_EQ(controller().moveCount(), left);
        }
        harness.reset();
    }
}

// A long drag stops at the shift that completes the level: no move is made after it.
TEST_F(LongDragsTest, ALongDragEndsWithTheLevel) {
    Start("on", {"CAT"}, OneMoveCatRows());
    HeldDragRight(0, 0, kThreshold + 3.5f * kPitch);
    EXPECT_EQ(BoardRows()[0], "CATZZZ");
    EXPECT_EQ(controller().moveCount(), 1);
    EXPECT_TRUE(GameState::IsState(GameState::NextAwait));
}

// A long drag keeps to the line and the way it started: the finger turning away makes no shift
// of a column, and going back makes none the other way.
TEST_F(LongDragsTest, ALongDragKeepsItsLineAndWay) {
    Start("on", {"CAT", "DOG"}, CountingRows());
    const engine::Vec2 from = h().ScreenPointOf(TileAt(1, 4).object());
    h().Press(from);
    h().Move(from + engine::Vec2{kThreshold + 0.5f * kPitch, 0});
    h().Frames(60);
    h().Move(from + engine::Vec2{kThreshold + 0.5f * kPitch, -3 * kPitch});  // down the screen
    h().Frames(60);
    h().Move(from + engine::Vec2{-3 * kPitch, 0});  // back left
    h().Frames(60);
    h().Release(from);
    RunUntilIdle();
    EXPECT_EQ(BoardRows()[4], RotatedRight("BEFHIJ", 1));
    EXPECT_EQ(controller().moveCount(), 1);
}

// A front end sleeps while nothing is due: a finger held past its next cell keeps the frames
// coming until that shift is made, one held short of it waits for the finger to move.
TEST_F(LongDragsTest, AFingerHeldPastItsNextCellKeepsTheFramesComing) {
    Start("on", {"CAT", "DOG"}, CountingRows());
    const engine::Vec2 from = h().ScreenPointOf(TileAt(1, 4).object());
    h().Press(from);
    h().Move(from + engine::Vec2{kThreshold + 1.5f * kPitch, 0});
    ASSERT_TRUE(h().RunUntil([] { return controller().moveCount() == 1; }, 120));
    EXPECT_EQ(mover().state(), Mover::MoveState::Armed);
    EXPECT_EQ(mover().SecondsToNextChange(), 0.0);
    ASSERT_TRUE(h().RunUntil([] { return controller().moveCount() == 2; }, 120));
    EXPECT_EQ(mover().state(), Mover::MoveState::Armed);
    EXPECT_EQ(mover().SecondsToNextChange(), engine::Component::kNever);
    h().Release(from + engine::Vec2{kThreshold + 1.5f * kPitch, 0});
    EXPECT_EQ(mover().state(), Mover::MoveState::Idle);
}

}  // namespace
}  // namespace wordloop::testing
