// The session on its own, without a scene: two of them side by side in one process, each with
// its own sources, memory of used words and store.
#include "gameplay/Session.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "rules/BoardSize.h"
#include "rules/Readability.h"
#include "tests/rules/BoardRows.h"

namespace wordloop::testing {
namespace {

using rules::Direction;
using rules::Move;

// Keeps the level and the board text in plain public fields, so a test can plant what an earlier
// launch left behind and read what the session wrote.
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
        // The level has to be in the store before LoadLevel takes it up, so the order of these two
        // lines matters.
        store.level = storedLevel;
        session.LoadLevel();
    }
    RandomSource words;
    RandomSource letters;
    std::vector<std::string> used;
    MemoryStore store;
    // Declared last because members are built in order of declaration: the sources, the memory and
    // the store must exist before the session is handed them, and they outlive it on destruction.
    Session session{words, letters, used, store};
};

// Flattens the board into one entry per cell, in cell order, which is the form AnyWordReadable
// takes.
std::vector<std::string> Letters(const rules::LevelState& s) {
    std::vector<std::string> out;
    for (int32_t cell = 0; cell < rules::kCells; ++cell) {
        out.emplace_back(s.grid().LetterAt(rules::XOf(cell), rules::YOf(cell)));
    }
    return out;
}

TEST(SessionTest, TwoSessionsDealAndPlayWithoutTouchingEachOther) {
    // Twins in seed and level, so any later difference between a and b comes from what is done to
    // a alone.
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

    // Advance puts 31 into the store at once; the new board, with no moves and no history, comes
    // with the SetUp after it.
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
    // Before a set-up there is no board to hand out, and asking for one throws. The cast to void
    // marks the result as deliberately unused.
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

    // Undo and Redo are steps like a shift, so each one is followed by Evaluate before the board
    // is compared.
    ASSERT_TRUE(s.Undo());
    s.Evaluate();
    EXPECT_EQ(s.state(), first);
    ASSERT_TRUE(s.Undo());
    s.Evaluate();
    EXPECT_EQ(s.state(), dealt);
    EXPECT_EQ(s.redoDepth(), 2u);
    ASSERT_TRUE(s.Redo());
    s.Evaluate();
    // Redo takes back the latest undo first: after second, first and dealt, it returns to first,
    // leaving one step to undo and one to redo.
    EXPECT_EQ(s.state(), first);

    // A new move forgets what could be redone.
    s.Shift(Move{1, 1, Direction::Up});
    // The one remaining undo step becomes two with this move, and the redo step that led to second
    // is gone.
    s.Evaluate();
    EXPECT_EQ(s.redoDepth(), 0u);
    EXPECT_FALSE(s.Redo());
    EXPECT_EQ(s.undoDepth(), 2u);
    EXPECT_NE(s.state(), second);
}

// What one launch saves after every judged step, the next takes up whole: words, board, marks,
// moves and both history lists, and the words count as just drawn.
TEST(SessionTest, TheNextLaunchTakesUpTheSavedBoardWithItsHistory) {
    PlayerRun first(3, 12);
    Session& s = first.session;
    s.SetUp();
    EXPECT_FALSE(first.store.board.has_value()) << "a new deal keeps nothing";
    for (const Move& m :
         {Move{2, 0, Direction::Down}, Move{0, 5, Direction::Left}, Move{4, 1, Direction::Up}}) {
        s.Shift(m);
        s.Evaluate();
    }
    ASSERT_TRUE(s.Undo());
    s.Evaluate();
    ASSERT_TRUE(first.store.board.has_value());
    EXPECT_EQ(*first.store.board, s.Saved().ToText()) << "saved as the step is judged";

    // Another seed, so an equal board can come only from the saved text and not from the same deal
    // drawn twice. The level must match the saved one, or the board would be dropped.
    PlayerRun next(9, 12);
    next.store.board = first.store.board;
    Session& t = next.session;
    ASSERT_TRUE(t.Resume());
    EXPECT_EQ(t.state(), s.state());
    EXPECT_EQ(t.params()->words, s.state().words());
    // Three moves less one undo: two moves count and can be undone, and one waits to be redone.
    EXPECT_EQ(t.moves(), 2);
    EXPECT_EQ(t.undoDepth(), 2u);
    EXPECT_EQ(t.redoDepth(), 1u);
    EXPECT_EQ(t.dealt(), s.dealt());
    EXPECT_EQ(next.used, s.state().words());
    // The history works on from where it was.
    ASSERT_TRUE(t.Redo());
    t.Evaluate();
    ASSERT_TRUE(s.Redo());
    s.Evaluate();
    EXPECT_EQ(t.state(), s.state());
    EXPECT_EQ(t.redoDepth(), 0u);
}

TEST(SessionTest, ASavedBoardOfAnotherLevelOrUnreadableIsDroppedWithOneLine) {
    PlayerRun played(3, 12);
    played.session.SetUp();
    played.session.Shift(Move{2, 0, Direction::Down});
    played.session.Evaluate();
    const std::string text = *played.store.board;
    struct Case {
        const char* what;
        int32_t level;
        std::string board;
        const char* line;
    };
    // After a single move the text holds a first line, the board in play and one undo board.
    // Cutting five characters off the end therefore damages undo board 1, which is the one the
    // message names.
    const Case cases[] = {
        {"another level", 13, text,
         "SAVED GAME DROPPED: it is of level 12, the player is on level 13"},
        {"cut short", 12, text.substr(0, text.size() - 5),
         "SAVED GAME DROPPED: a saved game has undo board 1 that cannot be read"},
        {"not a saved game", 12, "level 12", "SAVED GAME DROPPED: a saved game is not of version"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerRun run(5, c.level);
        run.store.board = c.board;
        // Empties the log first, so the lines counted below come from Resume alone.
        engine::Log::TakeNewLines();
        EXPECT_FALSE(run.session.Resume());
        const std::vector<std::string> log = engine::Log::TakeNewLines();
        ASSERT_EQ(log.size(), 1u);
        // Searching backwards from position 0 can match only at the very start, so this compares a
        // prefix and leaves the rest of the message free.
        EXPECT_EQ(log[0].rfind(c.line, 0), 0u) << log[0];
        EXPECT_FALSE(run.session.HasLevel());
        run.session.SetUp();
        EXPECT_EQ(run.session.level(), c.level);
        EXPECT_FALSE(run.store.board.has_value()) << "the deal drops it";
    }
    PlayerRun none(5, 12);
    EXPECT_FALSE(none.session.Resume());
    // The log was last emptied before the final case's SetUp, so this also requires that deal to
    // have logged nothing.
    EXPECT_TRUE(engine::Log::TakeNewLines().empty()) << "nothing saved is nothing to say";
}

TEST(SessionTest, ACompletedLevelKeepsNoBoard) {
    PlayerRun run(3, 12);
    run.session.SetUp(Session::GivenDeal{
        {"CAT"}, rules::testing::LettersOf(rules::testing::ZRowsWith({{0, "ATZZZC"}}))});
    // Column 4 holds no letter of CAT, so this move completes nothing and merely gets a board
    // saved. Without it, the last check would pass on a store that had been empty all along.
    run.session.Shift(Move{4, 4, Direction::Up});
    run.session.Evaluate();
    ASSERT_TRUE(run.store.board.has_value());
    // The C in column 5 wraps round to column 0 and pushes A and T to columns 1 and 2, which
    // spells CAT.
    run.session.Shift(Move{0, 0, Direction::Right});
    ASSERT_TRUE(run.session.Evaluate().complete);
    EXPECT_FALSE(run.store.board.has_value());
}

TEST(SessionTest, TheLevelNumberStopsAtTheLargest) {
    PlayerRun run(1, std::numeric_limits<int32_t>::max());
    // One more than the largest int32_t would be signed overflow, which is undefined in C++, so
    // the number has to stay where it is.
    run.session.Advance();
    EXPECT_EQ(run.store.level, std::numeric_limits<int32_t>::max());
}

}  // namespace
}  // namespace wordloop::testing
