// The session on its own, without a scene: two of them side by side in one process, each with
// its own sources, memory of used words and store.
#include "gameplay/Session.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/BoardSize.h"
#include "rules/Readability.h"

namespace wordloop::testing {
namespace {

using rules::Direction;
using rules::Move;

class MemoryStore final : public LevelStore {
  public:
    int32_t GetLevel() const override { return level; }
    void SetLevel(int32_t l) override { level = l; }
    std::optional<std::string> GetBoard() const override { return board; }
    void SetBoard(const std::string& text) override { board = text; }
    void EraseBoard() override { board.reset(); }
    int32_t level = 1;
    std::optional<std::string> board;
};

// One player's run: everything a session is handed.
struct PlayerRun {
    explicit PlayerRun(uint32_t seed, int32_t storedLevel) {
        words.SeedForTests(seed);
        letters.SeedForTests(seed + 1);
        store.level = storedLevel;
        session.LoadLevel();
    }
    RandomSource words;
    RandomSource letters;
    std::vector<std::string> used;
    MemoryStore store;
    Session session{words, letters, used, store};
};

std::vector<std::string> Letters(const rules::LevelState& s) {
    std::vector<std::string> out;
    for (int32_t cell = 0; cell < rules::kCells; ++cell) {
        out.emplace_back(s.grid().LetterAt(rules::XOf(cell), rules::YOf(cell)));
    }
    return out;
}

TEST(SessionTest, TwoSessionsDealAndPlayWithoutTouchingEachOther) {
    PlayerRun a(7, 30);
    PlayerRun b(7, 30);
    PlayerRun other(8, 2);
    a.session.SetUp();
    b.session.SetUp();
    other.session.SetUp();
    // The same sources and level deal the same board; the run beside them changes nothing.
    EXPECT_EQ(a.session.state(), b.session.state());
    EXPECT_EQ(a.used, b.used);
    EXPECT_EQ(a.session.state().words().size(), 3u) << "level 30's words";
    EXPECT_EQ(other.session.state().words().size(), 1u) << "level 2's word";
    EXPECT_FALSE(rules::AnyWordReadable(Letters(a.session.state()), a.session.state().words()));

    a.session.Shift(Move{0, 3, Direction::Right});
    a.session.Evaluate();
    EXPECT_EQ(a.session.moves(), 1);
    EXPECT_EQ(b.session.moves(), 0);
    EXPECT_NE(a.session.state(), b.session.state());

    a.session.Advance();
    EXPECT_EQ(a.store.level, 31);
    EXPECT_EQ(b.store.level, 30);
    a.session.SetUp();
    EXPECT_EQ(a.session.level(), 31);
    EXPECT_EQ(a.session.moves(), 0);
    EXPECT_EQ(a.session.undoDepth(), 0u);
    EXPECT_EQ(b.used.size(), 3u) << "a's next level drew into a's memory only";
}

TEST(SessionTest, UndoAndRedoRestoreTheBoardsTheMovesLeft) {
    PlayerRun run(3, 12);
    Session& s = run.session;
    EXPECT_THROW(static_cast<void>(s.state()), std::logic_error);
    s.SetUp(Session::GivenDeal{{"CAT"}, {}});
    EXPECT_TRUE(run.used.empty()) << "given words draw nothing";
    const rules::LevelState dealt = s.state();
    EXPECT_FALSE(s.Undo());

    s.Shift(Move{2, 0, Direction::Down});
    // Until the move is judged, the history is as it was; then it takes the step.
    EXPECT_EQ(s.undoDepth(), 0u);
    EXPECT_EQ(s.moves(), 0);
    s.Evaluate();
    const rules::LevelState first = s.state();
    s.Shift(Move{0, 5, Direction::Left});
    s.Evaluate();
    const rules::LevelState second = s.state();
    EXPECT_EQ(s.undoDepth(), 2u);
    EXPECT_EQ(s.moves(), 2);

    ASSERT_TRUE(s.Undo());
    s.Evaluate();
    EXPECT_EQ(s.state(), first);
    ASSERT_TRUE(s.Undo());
    s.Evaluate();
    EXPECT_EQ(s.state(), dealt);
    EXPECT_EQ(s.redoDepth(), 2u);
    ASSERT_TRUE(s.Redo());
    s.Evaluate();
    EXPECT_EQ(s.state(), first);

    // A new move forgets what could be redone.
    s.Shift(Move{1, 1, Direction::Up});
    s.Evaluate();
    EXPECT_EQ(s.redoDepth(), 0u);
    EXPECT_FALSE(s.Redo());
    EXPECT_EQ(s.undoDepth(), 2u);
    EXPECT_NE(s.state(), second);
}

TEST(SessionTest, TheLevelNumberStopsAtTheLargest) {
    PlayerRun run(1, std::numeric_limits<int32_t>::max());
    run.session.Advance();
    EXPECT_EQ(run.store.level, std::numeric_limits<int32_t>::max());
}

}  // namespace
}  // namespace wordloop::testing
