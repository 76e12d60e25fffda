/*
 * Checks how Pref's static calls and the engine's preference store agree on defaults, refused
 * writes and stored values that cannot be used. gtest builds a new fixture, and so a new harness,
 * for every test, and both Pref and store() work on that harness's store. Some tests write through
 * Pref and inspect the raw typed value; others plant a raw value and read it back through Pref.
 * Where log lines are counted, earlier ones are drained first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/headless/HeadlessHarness.h"
#include "services/Pref.h"

namespace wordloop {
namespace {

class PrefTest : public ::testing::Test {
  protected:
    // Turns off only the copy to stderr: the lines are still kept for TakeNewLines, which the
    // level tests count.
    PrefTest() { engine::Log::SetEchoToStderr(false); }
    engine::PrefsStore& store() { return harness.engine().prefs(); }
    engine::HeadlessHarness harness;
};

TEST_F(PrefTest, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(Pref::GetLevel(), 1);
    EXPECT_FALSE(Pref::GetTutorialCompleted());
    EXPECT_EQ(Pref::GetMusicValue(), 0.7f);
    EXPECT_EQ(Pref::GetSoundValue(), 0.7f);
    EXPECT_EQ(Pref::GetInterstValue(), 0);
    // Reading stores nothing.
    for (const char* key :
         {"level", "tutorial_completed", "music_value", "sound_value", "interst_counter"}) {
        EXPECT_FALSE(store().HasKey(key)) << key;
    }
}

TEST_F(PrefTest, LevelsBelowOneAreRefusedWithALogLine) {
    Pref::SetLevel(5);
    // Drains the log so that the count in the loop covers the refused call alone.
    engine::Log::TakeNewLines();
    for (const int32_t bad : {0, -3, std::numeric_limits<int32_t>::min()}) {
        Pref::SetLevel(bad);
        EXPECT_EQ(Pref::GetLevel(), 5) << bad;
        const auto lines = engine::Log::TakeNewLines();
        // An ASSERT, because the next line indexes lines[0].
        ASSERT_EQ(lines.size(), 1u) << bad;
        EXPECT_EQ(lines[0], "INCORRECT PLAYER LEVEL: " + std::to_string(bad));
    }
    // 1 is the lowest level accepted, and accepting it logs nothing.
    Pref::SetLevel(1);
    EXPECT_EQ(Pref::GetLevel(), 1);
    EXPECT_TRUE(engine::Log::TakeNewLines().empty());
}

// A stored level below 1 would refuse every completion's SetLevel: it reads as 1, so the first
// completion heals the store.
TEST_F(PrefTest, AStoredLevelBelowOneReadsAsOneAndTheNextCompletionHealsIt) {
    for (const int32_t stored : {0, -1, std::numeric_limits<int32_t>::min()}) {
        store().SetInt("level", stored);
        engine::Log::TakeNewLines();
        EXPECT_EQ(Pref::GetLevel(), 1) << stored;
        EXPECT_EQ(engine::Log::TakeNewLines().size(), 1u) << stored;
        // The read gives 1, so 2 is written over the bad value; with a raw -1, adding one would
        // give 0, which SetLevel refuses.
        Pref::SetLevel(Pref::GetLevel() + 1);
        EXPECT_EQ(store().GetInt("level", 0), 2) << stored;
    }
}

TEST_F(PrefTest, TutorialFlagIsAnIntegerAndAnyNonZeroValueCountsAsCompleted) {
    Pref::SetTutorialCompleted(true);
    // std::get throws if the variant holds another type, so this checks the stored type as well as
    // the value.
    EXPECT_EQ(std::get<int32_t>(*store().Get("tutorial_completed")), 1);
    Pref::SetTutorialCompleted(false);
    EXPECT_EQ(std::get<int32_t>(*store().Get("tutorial_completed")), 0);
    EXPECT_FALSE(Pref::GetTutorialCompleted());
    for (const int32_t stored : {2, -1}) {
        store().SetInt("tutorial_completed", stored);
        EXPECT_TRUE(Pref::GetTutorialCompleted()) << stored;
    }
}

TEST_F(PrefTest, VolumesAreStoredExactlyAsGiven) {
    // Both values lie outside 0 to 1, so clamping on either side would show; both are exact in
    // binary, so EXPECT_EQ is fair.
    Pref::SetMusicValue(1.5f);
    Pref::SetSoundValue(-0.25f);
    EXPECT_EQ(Pref::GetMusicValue(), 1.5f);
    EXPECT_EQ(Pref::GetSoundValue(), -0.25f);
    EXPECT_EQ(std::get<float>(*store().Get("music_value")), 1.5f);
    EXPECT_EQ(std::get<float>(*store().Get("sound_value")), -0.25f);
}

TEST_F(PrefTest, InterstitialCounterCountsUpAndResets) {
    Pref::IncrementInterstCounter();
    EXPECT_EQ(std::get<int32_t>(*store().Get("interst_counter")), 1);
    Pref::IncrementInterstCounter();
    EXPECT_EQ(Pref::GetInterstValue(), 2);
    Pref::ResetInterstCounter();
    // The reset writes a 0 and leaves the key in place.
    EXPECT_EQ(std::get<int32_t>(*store().Get("interst_counter")), 0);
}

TEST_F(PrefTest, InterstitialCounterAtTheLargestValueStaysThere) {
    store().SetInt("interst_counter", std::numeric_limits<int32_t>::max());
    // Adding one here would overflow a signed integer, which is undefined behaviour in C++.
    Pref::IncrementInterstCounter();
    EXPECT_EQ(Pref::GetInterstValue(), std::numeric_limits<int32_t>::max());
}

TEST_F(PrefTest, ReadsWhatTheStoreHoldsNow) {
    // Reading first means that a value cached by this call would show up below.
    EXPECT_EQ(Pref::GetLevel(), 1);
    store().SetInt("level", 42);
    store().SetFloat("music_value", 0.25f);
    EXPECT_EQ(Pref::GetLevel(), 42);
    EXPECT_EQ(Pref::GetMusicValue(), 0.25f);
}

// Finding: a stored +Inf volume played silent on every launch.
TEST_F(PrefTest, AVolumeThatIsNoNumberReadsAsTheDefault) {
    // NaN equals nothing, itself included, so passing it through would fail the comparisons too.
    for (const float stored :
         {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
          std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(stored);
        store().SetFloat("music_value", stored);
        store().SetFloat("sound_value", stored);
        EXPECT_EQ(Pref::GetMusicValue(), 0.7f);
        EXPECT_EQ(Pref::GetSoundValue(), 0.7f);
    }
}

TEST_F(PrefTest, AValueOfTheWrongTypeReadsAsTheDefault) {
    // No conversion is tried, even for whole numbers: 3.0f reads as level 1, not 3, and integer 1
    // as volume 0.7, not 1.0.
    store().SetFloat("level", 3.0f);
    store().SetInt("sound_value", 1);
    EXPECT_EQ(Pref::GetLevel(), 1);
    EXPECT_EQ(Pref::GetSoundValue(), 0.7f);
}

}  // namespace
}  // namespace wordloop
