/*
 * Checks how the look, reduced motion and text size settings are read, stored and combined with
 * what the platform reports. Look is static and remembers what it has read until Forget, so a case
 * that writes to the store behind its back calls Forget before reading, which stands for a new
 * launch. The fixture gives each case its own headless engine and puts the platform's dark and
 * reduced-motion flags back afterwards. Log output is part of the contract: cases drain it before
 * an action and count the new lines after.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Motion.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SystemLook.h"
#include "platform/headless/HeadlessHarness.h"
#include "services/Look.h"

namespace wordloop {
namespace {

class LookTest : public ::testing::Test {
  protected:
    LookTest() {
        engine::Log::SetEchoToStderr(false);
        // The harness member is built before this body runs, so the next reading of a setting
        // comes from this case's store and not from what an earlier case left in Look.
        Look::Forget();
    }
    // The platform flags are static and would carry over into the next case. The body runs before
    // the harness member is destroyed, so the engine is still there for these calls.
    ~LookTest() override {
        engine::SystemLook::SetPrefersDark(false);
        engine::Motion::SetSystemReduced(false);
        Look::Forget();
    }
    engine::PrefsStore& store() { return harness.engine().prefs(); }
    // Reads the raw text past Look, so a case can tell what was stored from what Look remembers.
    // The result is empty when the key has no text.
    std::optional<std::string> Stored(const char* key) {
        return store().GetText(Look::kTable, key);
    }
    engine::HeadlessHarness harness;
};

TEST_F(LookTest, AFreshInstallFollowsTheSystemAtFullMotionAndFullSize) {
    EXPECT_EQ(Look::Choice(), LookChoice::System);
    EXPECT_EQ(Look::Shown(), LookShown::Light);
    EXPECT_FALSE(Look::ReducedMotion());
    EXPECT_EQ(Look::TextSizePercent(), 100);
    EXPECT_EQ(Look::TextScale(), 1.0f);
    EXPECT_FALSE(Stored(Look::KEY_LOOK)) << "reading stores nothing";
}

// What a later launch reads from each stored text, and whether it says so in the log.
struct StoredCase {
    const char* key;
    const char* text;
    LookChoice look;
    bool reduced;
    int32_t size;
    bool logged;
};

TEST_F(LookTest, StoredSettingsAreReadAndAnythingElseGivesTheDefaultWithOneLogLine) {
    // Matching is exact: "Dark" with a capital, "1" for on, and "150%" all fall back to the
    // default. "130" is a number but not an offered size, so it falls back too.
    const StoredCase cases[] = {
        {Look::KEY_LOOK, "dark", LookChoice::Dark, false, 100, false},
        {Look::KEY_LOOK, "high-contrast", LookChoice::HighContrast, false, 100, false},
        {Look::KEY_LOOK, "light", LookChoice::Light, false, 100, false},
        {Look::KEY_LOOK, "Dark", LookChoice::System, false, 100, true},
        {Look::KEY_LOOK, "", LookChoice::System, false, 100, true},
        {Look::KEY_REDUCED_MOTION, "on", LookChoice::System, true, 100, false},
        {Look::KEY_REDUCED_MOTION, "off", LookChoice::System, false, 100, false},
        {Look::KEY_REDUCED_MOTION, "1", LookChoice::System, false, 100, true},
        {Look::KEY_TEXT_SIZE, "150", LookChoice::System, false, 150, false},
        {Look::KEY_TEXT_SIZE, "125", LookChoice::System, false, 125, false},
        {Look::KEY_TEXT_SIZE, "130", LookChoice::System, false, 100, true},
        {Look::KEY_TEXT_SIZE, "150%", LookChoice::System, false, 100, true},
        {Look::KEY_TEXT_SIZE, "-150", LookChoice::System, false, 100, true},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        // All three keys are cleared, so a row has just its own setting stored and the other two
        // must come out as defaults.
        for (const char* key : {Look::KEY_LOOK, Look::KEY_REDUCED_MOTION, Look::KEY_TEXT_SIZE}) {
            store().EraseText(Look::kTable, key);
        }
        store().SetText(Look::kTable, c.key, c.text);
        // Without this, Look would answer from the previous row. The log is drained after it, so
        // the lines counted below belong to this row's readings.
        Look::Forget();
        engine::Log::TakeNewLines();
        EXPECT_EQ(Look::Choice(), c.look);
        EXPECT_EQ(Look::ReducedMotion(), c.reduced);
        // The platform flag is off here, so the engine's motion switch can only have been turned
        // on by the stored setting.
        EXPECT_EQ(engine::Motion::Reduced(), c.reduced);
        EXPECT_EQ(Look::TextSizePercent(), c.size);
        const std::vector<std::string> lines = engine::Log::TakeNewLines();
        // All three settings have been read by now, yet at most one line is expected, because a
        // setting that is not stored takes its default silently. A wrong count stops the case
        // before lines[0] is used.
        ASSERT_EQ(lines.size(), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_EQ(lines[0], std::string("INCORRECT SETTING ") + c.key + ": '" + c.text +
                                    "', the default is used");
        }
        EXPECT_EQ(Look::Choice(), c.look) << "read once: a second call logs nothing";
        EXPECT_TRUE(engine::Log::TakeNewLines().empty());
    }
}

TEST_F(LookTest, SettingsAreKeptAsRecordsNeverAmongThePreferences) {
    Look::SetChoice(LookChoice::HighContrast);
    Look::SetReducedMotion(true);
    Look::SetTextSizePercent(125);
    EXPECT_EQ(Stored(Look::KEY_LOOK), "high-contrast");
    EXPECT_EQ(Stored(Look::KEY_REDUCED_MOTION), "on");
    EXPECT_EQ(Stored(Look::KEY_TEXT_SIZE), "125");
    // Look keeps its settings in a text table, apart from the plain preferences, so these names
    // must stay free there.
    for (const char* key : {"look", "reduced_motion", "text_size"}) {
        EXPECT_FALSE(store().HasKey(key)) << key;
    }
    Look::Forget();  // as a new launch on the same store
    EXPECT_EQ(Look::Choice(), LookChoice::HighContrast);
    EXPECT_TRUE(Look::ReducedMotion());
    // 125 percent gives 1.25, which a float holds exactly, so an exact comparison works.
    EXPECT_EQ(Look::TextScale(), 1.25f);
}

TEST_F(LookTest, ATextSizeNotOfferedIsRefusedWithALogLine) {
    Look::SetTextSizePercent(150);
    engine::Log::TakeNewLines();
    // The refused 200 changes neither the remembered size nor the stored text: both stay at 150.
    Look::SetTextSizePercent(200);
    EXPECT_EQ(Look::TextSizePercent(), 150);
    EXPECT_EQ(Stored(Look::KEY_TEXT_SIZE), "150");
    EXPECT_EQ(engine::Log::TakeNewLines().size(), 1u);
}

TEST_F(LookTest, SystemFollowsThePlatformAndAChosenLookDoesNot) {
    // No choice has been made, so the look is System and the platform's flag decides.
    engine::SystemLook::SetPrefersDark(true);
    EXPECT_EQ(Look::Shown(), LookShown::Dark);
    // Compares addresses: Colours must return the very palette ColoursOf holds for the dark look,
    // not an equal copy.
    EXPECT_EQ(&Look::Colours(), &Look::ColoursOf(LookShown::Dark));
    // The platform still prefers dark, so showing Light proves that an explicit choice outranks
    // it.
    Look::SetChoice(LookChoice::Light);
    EXPECT_EQ(Look::Shown(), LookShown::Light);
    Look::SetChoice(LookChoice::HighContrast);
    EXPECT_EQ(Look::Shown(), LookShown::HighContrast);
    // The platform flag changes while another look is chosen. Going back to System must use the
    // present flag and not the dark one seen earlier.
    engine::SystemLook::SetPrefersDark(false);
    Look::SetChoice(LookChoice::System);
    EXPECT_EQ(Look::Shown(), LookShown::Light);
}

TEST_F(LookTest, ReducedMotionIsInForceWhenTheSettingOrThePlatformAsks) {
    engine::Motion::SetSystemReduced(true);
    EXPECT_TRUE(Look::ReducedMotion());
    // ReducedMotion combines the player's setting with the platform's wish, while this call gives
    // the setting alone. A platform request must not appear as the player's own choice.
    EXPECT_FALSE(Look::ReducedMotionSetting());
    engine::Motion::SetSystemReduced(false);
    EXPECT_FALSE(Look::ReducedMotion());
    Look::SetReducedMotion(true);
    // The setter takes effect in the engine at once, in both directions, with no Forget or new
    // reading between.
    EXPECT_TRUE(engine::Motion::Reduced());
    Look::SetReducedMotion(false);
    EXPECT_FALSE(engine::Motion::Reduced());
}

TEST_F(LookTest, ChoiceNamesReadBack) {
    for (const LookChoice c :
         {LookChoice::System, LookChoice::Light, LookChoice::Dark, LookChoice::HighContrast}) {
        EXPECT_EQ(Look::ParseChoice(Look::Name(c)), c);
    }
    // An unknown name gives an empty result and not System, so a caller can tell a bad name from a
    // real choice of System.
    EXPECT_FALSE(Look::ParseChoice("sepia"));
}

}  // namespace
}  // namespace wordloop
