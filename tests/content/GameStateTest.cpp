/*
 * Tests the game's static state: the current state, the level's parameters and the memory of used
 * words. Most cases use a fixture that resets it all before and after, so they may set it freely.
 * The trimming cases fill the memory with numbered entries, so what is left shows what was
 * dropped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/GameState.h"
#include "tests/content/ContentFixture.h"

namespace wordloop {
namespace {

// A plain TEST on purpose: a reset in SetUp would hide the values the process starts with.
TEST(GameStateLaunchTest, StartsInTutorialWithNothingKept) {
    // Runs in its own process, so this is the state the game launches with.
    EXPECT_EQ(GameState::GetState(), GameState::Tutorial);
    EXPECT_EQ(GameState::GetLevelParams(), nullptr);
    EXPECT_TRUE(GameState::UsedWords.empty());
}

class GameStateTest : public ContentFixture {};

// Inserting or reordering a state fails here, and the next test's modulo needs the numbers 0 to 4
// without gaps.
TEST_F(GameStateTest, StatesKeepTheirNumbers) {
    EXPECT_EQ(static_cast<int32_t>(GameState::Tutorial), 0);
    EXPECT_EQ(static_cast<int32_t>(GameState::Active), 1);
    EXPECT_EQ(static_cast<int32_t>(GameState::Pause), 2);
    EXPECT_EQ(static_cast<int32_t>(GameState::NextAwait), 3);
    EXPECT_EQ(static_cast<int32_t>(GameState::RetryAwait), 4);
}

TEST_F(GameStateTest, OnlyActiveIsActive) {
    for (const GameState::States state : {GameState::Tutorial, GameState::Active, GameState::Pause,
                                          GameState::NextAwait, GameState::RetryAwait}) {
        GameState::SetState(state);
        EXPECT_EQ(GameState::GetState(), state);
        EXPECT_TRUE(GameState::IsState(state));
        EXPECT_EQ(GameState::IsActive(), state == GameState::Active) << state;
        // The next state in a ring of five, never the same one: RetryAwait gives (4 + 1) % 5 = 0,
        // Tutorial.
        const auto other = static_cast<GameState::States>((state + 1) % 5);
        EXPECT_FALSE(GameState::IsState(other)) << state;
    }
}

TEST_F(GameStateTest, KeepsTheLevelItIsGiven) {
    const auto params = std::make_shared<LevelParams>(LevelParams{{"ACE", "ZOOM"}});
    GameState::SetLvlParams(params);
    // Compares pointers, so the very object given must be returned, not a copy.
    EXPECT_EQ(GameState::GetLevelParams(), params);
    GameState::SetLvlParams(std::make_shared<LevelParams>());
    EXPECT_NE(GameState::GetLevelParams(), params);
}

// Counts from 1, so an entry's number is its position, oldest first.
std::vector<std::string> Numbered(int count) {
    std::vector<std::string> words;
    for (int i = 1; i <= count; ++i) {
        words.push_back("W" + std::to_string(i));
    }
    return words;
}

TEST_F(GameStateTest, ClearOldUsedWordsForgetsTheTenOldestPastFifty) {
    struct Case {
        int before;
        int firstKept;  // 1-based position of the first entry left
    };
    // Fifty entries are still allowed; 51 lose ten, leaving 41 from W11 on.
    const Case cases[] = {{0, 1}, {10, 1}, {50, 1}, {51, 11}, {56, 11}};
    for (const Case& c : cases) {
        const std::vector<std::string> words = Numbered(c.before);
        GameState::UsedWords = words;
        GameState::ClearOldUsedWords();
        const std::vector<std::string> expected(words.begin() + (c.firstKept - 1), words.end());
        EXPECT_EQ(GameState::UsedWords, expected) << c.before << " entries";
    }
}

TEST_F(GameStateTest, ClearOldUsedWordsTrimsOncePerCall) {
    GameState::UsedWords = Numbered(70);
    GameState::ClearOldUsedWords();
    // 60 is still over fifty: a call removes one batch of ten and does not repeat until the limit
    // is met.
    ASSERT_EQ(GameState::UsedWords.size(), 60u);
    EXPECT_EQ(GameState::UsedWords.front(), "W11");
}

}  // namespace
}  // namespace wordloop
