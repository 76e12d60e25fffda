/*
 * Checks that the static PlayerPrefs calls reach the store owned by the running engine, and throw
 * when no engine runs. The first test keeps a reference to the store it hands over, writes through
 * PlayerPrefs and looks for the values in that store. The engine is a local object, so it is gone
 * again before the next test starts.
 */
#include <memory>
#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/Prefs.h"
#include "platform/headless/HeadlessFrontEnd.h"
#include "tests/prefs/PrefsTestSupport.h"

namespace engine::testing {
namespace {

using PlayerPrefsTest = PrefsTest;

TEST_F(PlayerPrefsTest, RoutesToTheRunningEnginesStore) {
    HeadlessFrontEnd frontEnd;
    auto owned = std::make_unique<MemoryPrefsStore>();
    // Must be taken before owned is moved from, since owned is null afterwards.
    MemoryPrefsStore& store = *owned;
    const Engine running(frontEnd, std::move(owned));

    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
    EXPECT_EQ(PlayerPrefs::GetInt("level", 1), 1);
    PlayerPrefs::SetInt("level", 5);
    PlayerPrefs::SetFloat("music_value", 0.7f);
    EXPECT_EQ(store.Get("level"), PrefValue{5});
    EXPECT_EQ(PlayerPrefs::GetRaw("music_value"), PrefValue{0.7f});
    EXPECT_TRUE(PlayerPrefs::HasKey("level"));
    EXPECT_EQ(PlayerPrefs::GetInt("level", 1), 5);
    EXPECT_EQ(PlayerPrefs::GetFloat("music_value", 0.0f), 0.7f);
    // The other type reads as the default.
    EXPECT_EQ(PlayerPrefs::GetFloat("level", 0.25f), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetInt("music_value", 9), 9);
}

TEST_F(PlayerPrefsTest, WithoutAnEngineIsAProgrammingError) {
    ASSERT_FALSE(Engine::Exists());
    EXPECT_THROW(PlayerPrefs::GetInt("level", 1), std::logic_error);
    // Writes throw as well, so a value set too early is not silently lost.
    EXPECT_THROW(PlayerPrefs::SetFloat("music_value", 0.5f), std::logic_error);
}

}  // namespace
}  // namespace engine::testing
