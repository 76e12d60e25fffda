// The notice that progress cannot be saved: shown with the store's reason while saving fails,
// in both scenes, gone when saving works again; legible, inside its strip, never in the way.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AutomationScene.h"
#include "app/CliApp.h"
#include "app/SaveNotice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Ui.h"
#include "platform/headless/HeadlessHarness.h"

namespace wordloop {
namespace {

using engine::SceneObject;

// A store whose saving can be made to fail and work again.
class SwitchedStore : public engine::PrefsStore {
  public:
    // Keeps a pointer to the test's own string, so the test can change the problem after the
    // harness has taken the store.
    explicit SwitchedStore(std::string* problem) : problem_(problem) {}
    std::optional<engine::PrefValue> Get(const std::string& key) const override {
        return values_.Get(key);
    }
    // Values are kept whatever the problem says: only the report of a failure is simulated, not
    // the loss of data.
    void SetInt(const std::string& key, int32_t value) override { values_.SetInt(key, value); }
    void SetFloat(const std::string& key, float value) override { values_.SetFloat(key, value); }
    const std::string& Problem() const override { return *problem_; }

  private:
    engine::MemoryPrefsStore values_;
    const std::string* problem_;
};

constexpr const char* kLocked = "another program is using the preferences file; waiting for it";

class SaveNoticeTest : public ::testing::TestWithParam<const char*> {
  protected:
    // Both scenes are reached the way a player reaches them, from the menu. The test parameter
    // decides whether Play is tapped, and the 30 frames let the game scene settle.
    SaveNoticeTest() : harness_(std::make_unique<SwitchedStore>(&problem_)) {
        engine::Log::SetEchoToStderr(false);
        AssembleWordloop(harness_.engine());
        harness_.Start();
        harness_.Frames(2);
        if (std::string(GetParam()) == "Game") {
            Tap("PlayButton");
            harness_.Frames(30);
        }
    }
    void Tap(const char* name) {
        SceneObject* object = automation::FindTopmostShown(harness_.engine(), name);
        ASSERT_NE(object, nullptr) << name;
        harness_.Click(harness_.ScreenPointOf(*object));
    }
    static SceneObject* Notice() { return SceneObject::FindShown("SaveNotice"); }
    // Returns a marker for a missing object, so that a failed comparison names the cause instead
    // of dereferencing null.
    static std::string TextOf(const char* name) {
        SceneObject* object = SceneObject::FindShown(name);
        return object != nullptr ? object->Require<engine::Text>().text : "(not shown)";
    }

    // Declared before the harness because the store points at it: members are built in this order
    // and destroyed in reverse, so the string outlives the store.
    std::string problem_;
    engine::HeadlessHarness harness_;
};

TEST_P(SaveNoticeTest, ShowsTheReasonWhileSavingFailsAndGoesWhenItWorksAgain) {
    // Makes sure that the fixture arrived in the scene the parameter names; otherwise the Game run
    // could pass while testing the menu.
    ASSERT_EQ(harness_.engine().sceneName(), GetParam());
    EXPECT_EQ(Notice(), nullptr);

    problem_ = kLocked;
    harness_.Frames(1);
    ASSERT_NE(Notice(), nullptr);
    EXPECT_EQ(TextOf("SaveNoticeTitle"), "Progress is not being saved");
    EXPECT_EQ(TextOf("SaveNoticeReason"),
              "Another program is using the preferences file; waiting for it");
    // Not colour alone: the badge's mark says it too.
    EXPECT_NE(SceneObject::FindShown("SaveNoticeBadge"), nullptr);

    // The reason changes while the notice is already up, so the text has to follow the store and
    // not just be set when the notice appears.
    problem_ = "the browser's storage is full";
    harness_.Frames(1);
    EXPECT_EQ(TextOf("SaveNoticeReason"), "The browser's storage is full");

    // An empty problem means that saving works.
    problem_.clear();
    harness_.Frames(1);
    EXPECT_EQ(Notice(), nullptr);
}

TEST_P(SaveNoticeTest, TakesNoInputAndKeepsItsTextInsideTheStrip) {
    // The first part alone has 61 characters, so the addition pushes the reason past the 64
    // allowed below and forces a cut.
    problem_ = std::string(kLocked) + " (database is locked; a much longer technical reason)";
    harness_.Frames(1);
    SceneObject* notice = Notice();
    ASSERT_NE(notice, nullptr);
    // The strip must lie within the 1080 by 1920 screen, and its parts within the strip.
    const auto strip = engine::Engine::RectOf(*notice);
    EXPECT_GE(strip.x, 0);
    EXPECT_LE(strip.x + strip.w, 1080);
    EXPECT_LE(strip.y + strip.h, 1920);
    for (const char* name : {"SaveNoticeBadge", "SaveNoticeTitle", "SaveNoticeReason"}) {
        const auto r = engine::Engine::RectOf(*SceneObject::FindShown(name));
        EXPECT_GE(r.x, strip.x) << name;
        EXPECT_LE(r.x + r.w, strip.x + strip.w) << name;
        EXPECT_GE(r.y, strip.y) << name;
        EXPECT_LE(r.y + r.h, strip.y + strip.h) << name;
    }
    EXPECT_LE(TextOf("SaveNoticeReason").size(), 64u);
    EXPECT_GE(SceneObject::FindShown("SaveNoticeReason")->Require<engine::Text>().fontSize, 28);

    // A press on the strip reaches whatever lies under it, never the notice.
    for (const auto& point : {harness_.ScreenPointOf(*notice),
                              harness_.ScreenPointOf(*SceneObject::FindShown("SaveNoticeBadge"))}) {
        const SceneObject* hit = harness_.engine().HitTest(point);
        // Null means that nothing at all lies under the point, which is fine here. rfind with
        // position 0 matches only at the start, so npos says that the name does not begin with the
        // prefix.
        if (hit != nullptr) {
            EXPECT_EQ(hit->name().rfind("SaveNotice", 0), std::string::npos) << hit->name();
        }
    }
}

// Names the runs Menu and Game; without this gtest would number them 0 and 1.
INSTANTIATE_TEST_SUITE_P(BothScenes, SaveNoticeTest, ::testing::Values("Menu", "Game"),
                         [](const auto& info) { return std::string(info.param); });

TEST(SaveNoticeReasonTest, IsCapitalisedAndCutAtAWordWhenLong) {
    struct Case {
        std::string problem;
        std::string shown;
    };
    // A long reason keeps at most 61 bytes plus three dots, 64 in all. The read-only case stops
    // after "write a", at 57, because the next word would pass the limit; eighty X have no space
    // to cut at and keep all 61.
    const Case cases[] = {
        {"", ""},
        {"the browser's storage is full", "The browser's storage is full"},
        {"Already capital", "Already capital"},
        {"the preferences file can only be read (attempt to write a readonly database)",
         "The preferences file can only be read (attempt to write a..."},
        {std::string(80, 'X'), std::string(61, 'X') + "..."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaveNoticeReason(c.problem), c.shown) << c.problem;
    }
    // A cut never splits a character: forty two-byte letters are cut after the thirtieth.
    std::string accented;
    // Eighty bytes in all. A cut at 61 would fall inside the thirty-first character, so it moves
    // back to 60.
    for (int i = 0; i < 40; ++i) {
        accented += "\xC3\xA9";
    }
    EXPECT_EQ(SaveNoticeReason(accented), accented.substr(0, 60) + "...");
}

}  // namespace
}  // namespace wordloop
