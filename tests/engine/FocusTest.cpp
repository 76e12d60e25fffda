// The keyboard focus: reading order, slider steps, and Tab, the arrows, Enter and Space over a
// small screen of buttons and a slider, part of it covered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Focus.h"
#include "platform/engine/Keys.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Ui.h"
#include "platform/headless/HeadlessHarness.h"

namespace {

using engine::FocusPlace;
using engine::Key;
using engine::KeyPress;
using engine::SceneObject;

std::vector<std::string> Names(const std::vector<SceneObject*>& objects) {
    std::vector<std::string> names;
    for (const SceneObject* o : objects) {
        names.push_back(o->name());
    }
    return names;
}

TEST(FocusReadingOrder, RowsFromTheTopEachFromTheLeft) {
    struct Case {
        const char* name;
        std::vector<std::tuple<const char*, float, float, float, float>> places;  // x, y, w, h
        std::vector<std::string> order;
    };
    const std::vector<Case> cases{
        {"a column",
         {{"c", 0, 400, 100, 50}, {"a", 0, 0, 100, 50}, {"b", 0, 200, 100, 50}},
         {"a", "b", "c"}},
        {"a row",
         {{"r", 500, 0, 100, 50}, {"l", 0, 0, 100, 50}, {"m", 200, 0, 100, 50}},
         {"l", "m", "r"}},
        // A small button beside a tall one, its centre within the tall one's height: one row.
        {"sizes in one row",
         {{"small", 300, 60, 80, 40}, {"tall", 0, 0, 200, 200}, {"under", 0, 300, 100, 50}},
         {"tall", "small", "under"}},
        // Just below the first of the row: a row of its own, whatever its x.
        {"the next row",
         {{"first", 100, 0, 100, 100}, {"next", 0, 101, 100, 100}},
         {"first", "next"}},
        {"the corner button over a column",
         {{"corner", 800, 0, 140, 140},
          {"slider", 100, 150, 680, 120},
          {"title", 100, 20, 600, 100}},
         {"title", "corner", "slider"}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Names stand for objects: each place gets an object of its own.
        engine::HeadlessHarness h;
        std::vector<SceneObject*> objects;
        h.RegisterScene("S", [&](engine::Scene& s) {
            for (const auto& p : c.places) {
                objects.push_back(&s.CreateObject(std::get<0>(p)));
            }
        });
        h.Start();
        std::vector<FocusPlace> places;
        for (std::size_t i = 0; i < c.places.size(); ++i) {
            const auto& [name, x, y, w, h2] = c.places[i];
            places.push_back({objects[i], x, y, w, h2});
        }
        EXPECT_EQ(Names(engine::InReadingOrder(places)), c.order);
    }
}

TEST(FocusSliderStep, ToTheNextTwentiethThatWay) {
    struct Case {
        float value;
        int toward;
        float expected;
    };
    const Case cases[] = {
        {0.7f, 1, 0.75f},      {0.7f, -1, 0.65f}, {0.73f, 1, 0.75f}, {0.73f, -1, 0.7f},
        {0.0f, -1, 0.0f},      {1.0f, 1, 1.0f},   {0.99f, 1, 1.0f},  {0.02f, -1, 0.0f},
        {0.7499999f, 1, 0.8f},  // a hair under a twentieth counts as on it
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(engine::SliderKeyStep(c.value, c.toward), c.expected)
            << c.value << " toward " << c.toward;
    }
}

// Takes the arrows, as the board's cursor does in play.
class ArrowTaker : public engine::Component, public engine::KeyTarget {
  public:
    bool OnKey(const KeyPress& press) override { return press.key == Key::Left; }
};

// Top row: Play (primary), Help, Covered (under a cover that takes presses) and Off (disabled);
// below them a slider; below that Quit.
class FocusTest : public ::testing::Test {
  protected:
    void SetUp() override {
        h.RegisterScene("S", [this](engine::Scene& s) {
            AddButton(s, "Play", {-300, 600}, true);
            AddButton(s, "Help", {0, 600}, false);
            AddButton(s, "Covered", {300, 600}, false);
            AddButton(s, "Off", {-300, 800}, false).enabled = false;
            SceneObject& slider = s.CreateObject("Volume");
            slider.transform().extraSize = {600, 100};
            slider.transform().SetOffset({0, 300});
            slider.Add<engine::Image>();
            volume = &slider.Add<engine::Slider>();
            volume->SetValue(0.5f);
            AddButton(s, "Quit", {0, 0}, false);
            SceneObject& cover = s.CreateObject("Cover");
            cover.sortOrder = 5;
            cover.transform().extraSize = {260, 200};
            cover.transform().SetOffset({300, 600});
            cover.Add<engine::Image>();
            s.CreateObject("Arrows").Add<ArrowTaker>();
        });
        h.Start();
        h.Frames(1);
    }
    engine::Button& AddButton(engine::Scene& s, const std::string& name, engine::Vec2 at,
                              bool primary) {
        SceneObject& o = s.CreateObject(name);
        o.transform().extraSize = {240, 140};
        o.transform().SetOffset(at);
        o.Add<engine::Image>();
        auto& b = o.Add<engine::Button>();
        b.primary = primary;
        b.onClick.Subscribe([this, name] { clicks.push_back(name); });
        return b;
    }
    void Key(const char* name) {
        h.engine().QueueKey(*engine::ParseKeyPress(name));
        h.Frames(1);
    }
    std::string Focused() {
        const SceneObject* o = h.engine().focused();
        return o != nullptr ? o->name() : "none";
    }

    engine::HeadlessHarness h;
    engine::Slider* volume = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(FocusTest, TheOrderHoldsWhatAPressCouldReachInReadingOrder) {
    EXPECT_EQ(Names(h.engine().FocusOrder()),
              (std::vector<std::string>{"Play", "Help", "Volume", "Quit"}));
}

TEST_F(FocusTest, TabShowsTheRingOnThePrimaryThenMovesAlongAndWraps) {
    struct Step {
        const char* key;
        const char* focused;
    };
    const Step steps[] = {
        {"Tab", "Play"},  // the first key only shows it
        {"Tab", "Help"},  {"Tab", "Volume"},     {"Tab", "Quit"},
        {"Tab", "Play"},  {"Shift+Tab", "Quit"}, {"Up", "Volume"},
        {"Down", "Quit"}, {"Right", "Play"},     {"Ctrl+Z", "Play"},  // not the focus's
    };
    EXPECT_EQ(Focused(), "none");
    for (const Step& s : steps) {
        Key(s.key);
        EXPECT_EQ(Focused(), s.focused) << s.key;
    }
    EXPECT_TRUE(clicks.empty());
}

TEST_F(FocusTest, EnterAndSpacePressTheFocusedButtonAndLeftRightMoveASlider) {
    Key("Tab");
    Key("Tab");
    Key("Enter");
    Key("Space");
    EXPECT_EQ(clicks, (std::vector<std::string>{"Help", "Help"}));
    Key("Tab");
    ASSERT_EQ(Focused(), "Volume");
    Key("Right");
    EXPECT_FLOAT_EQ(volume->value(), 0.55f);
    Key("Right");
    EXPECT_FLOAT_EQ(volume->value(), 0.6f);
    Key("Enter");  // nothing to press on a slider
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_EQ(Focused(), "Volume");
    // Left is taken by another part first (as the board's cursor takes it): the ring goes.
    Key("Left");
    EXPECT_FLOAT_EQ(volume->value(), 0.6f);
    EXPECT_EQ(Focused(), "none");
}

TEST_F(FocusTest, WithoutTheRingEnterPressesThePrimaryAndAPointerPressHidesIt) {
    Key("Enter");
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
    Key("Tab");
    Key("Tab");
    ASSERT_EQ(Focused(), "Help");
    h.Click({20, 20});  // on nothing at all
    EXPECT_EQ(Focused(), "none");
    Key("Space");
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "Play"}));
    // The next key starts over.
    Key("Down");
    EXPECT_EQ(Focused(), "Play");
}

TEST_F(FocusTest, WhenTheFocusedThingGoesTheFocusStartsOverAndNothingDangles) {
    Key("Tab");
    Key("Tab");
    ASSERT_EQ(Focused(), "Help");
    SceneObject::Destroy(*SceneObject::FindShown("Help"));
    h.Frames(1);
    EXPECT_EQ(Focused(), "Play");
    SceneObject::FindShown("Play")->SetShown(false);
    EXPECT_EQ(Focused(), "Volume");  // no primary left: the first
    Key("Tab");
    EXPECT_EQ(Focused(), "Quit");
}

}  // namespace
