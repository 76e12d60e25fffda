// The running engine serves the store it was given; the game reaches it only through there.
#include <memory>
#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/Prefs.h"
#include "platform/headless/HeadlessFrontEnd.h"
#include "tests/prefs/PrefsTestSupport.h"

namespace engine::testing {
namespace {

using EnginePrefsTest = PrefsTest;

TEST_F(EnginePrefsTest, ServesTheStoreItWasGiven) {
    HeadlessFrontEnd frontEnd;
    auto owned = std::make_unique<MemoryPrefsStore>();
    // Taken before the move, which passes on ownership but leaves the object at the same address,
    // so the test can look into the store behind the engine's back.
    MemoryPrefsStore& store = *owned;
    // Never used by name below, but it must stay alive for Engine::Get() to find it.
    const Engine running(frontEnd, std::move(owned));

    PrefsStore& prefs = Engine::Get().prefs();
    EXPECT_FALSE(prefs.HasKey("level"));
    EXPECT_EQ(prefs.GetInt("level", 1), 1);
    prefs.SetInt("level", 5);
    prefs.SetFloat("music_value", 0.7f);
    EXPECT_EQ(store.Get("level"), PrefValue{5});
    EXPECT_EQ(prefs.Get("music_value"), PrefValue{0.7f});
    EXPECT_EQ(prefs.GetInt("level", 1), 5);
    EXPECT_EQ(prefs.GetFloat("music_value", 0.0f), 0.7f);
    // The other type reads as the default.
    EXPECT_EQ(prefs.GetFloat("level", 0.25f), 0.25f);
    // The key holds the float 0.7, so the integer read gives the default 9, not a rounded value.
    EXPECT_EQ(prefs.GetInt("music_value", 9), 9);
}

TEST_F(EnginePrefsTest, WithoutAStoreKeepsValuesInMemory) {
    HeadlessFrontEnd frontEnd;
    // A null store is accepted, and prefs() still has something to write to.
    Engine running(frontEnd, nullptr);
    running.prefs().SetInt("level", 3);
    EXPECT_EQ(running.prefs().GetInt("level", 1), 3);
}

TEST_F(EnginePrefsTest, WithoutAnEngineIsAProgrammingError) {
    // An engine left over from another test would make Get() succeed, so this stops the test
    // first.
    ASSERT_FALSE(Engine::Exists());
    EXPECT_THROW(Engine::Get(), std::logic_error);
}

}  // namespace
}  // namespace engine::testing
