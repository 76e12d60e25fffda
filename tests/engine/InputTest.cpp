// Pointer input: what a press hits, where its events go, buttons, sliders and panels.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Hover.h"
#include "platform/engine/Ui.h"
#include "platform/headless/HeadlessHarness.h"

namespace enginetest {
namespace {

using engine::Button;
using engine::HeadlessHarness;
using engine::Image;
using engine::Scene;
using engine::SceneObject;
using engine::Slider;
using engine::Vec2;

constexpr Vec2 kCentre{540, 960};

// Records the pointer events its object receives.
class PointerProbe : public engine::Component, public engine::PointerTarget {
  public:
    void OnPointer(engine::PointerAction action, const engine::PointerAt& at) override {
        switch (action) {
            case engine::PointerAction::Press:
                downs.push_back(at.canvas);
                break;
            case engine::PointerAction::Move:
                drags.push_back(at.canvas);
                break;
            case engine::PointerAction::Release:
                ups.push_back(at.canvas);
                break;
        }
    }
    std::vector<Vec2> downs, ups, drags;
};

SceneObject& AddBox(Scene& s, const std::string& name, Vec2 size, Vec2 pos = {0, 0}) {
    SceneObject& o = s.CreateObject(name);
    o.transform().extraSize = size;
    o.transform().SetOffset(pos);
    o.Add<Image>();
    return o;
}

class Input : public ::testing::Test {
  protected:
    // Builds the scene with `build` and starts it.
    void Run(std::function<void(Scene&)> build) {
        h.RegisterScene("S", std::move(build));
        h.Frames(1);
    }
    SceneObject* Hit(Vec2 p) { return h.engine().HitTest(p); }

    HeadlessHarness h;
};

TEST_F(Input, HitTestPicksTheTopmostShownInputTarget) {
    SceneObject *low = nullptr, *high = nullptr, *later = nullptr, *child = nullptr;
    Run([&](Scene& s) {
        high = &AddBox(s, "High", {300, 300});
        high->sortOrder = 1;  // drawn above everything of order 0, whenever created
        low = &AddBox(s, "Low", {600, 600});
        later = &AddBox(s, "Later", {600, 600}, {0, 400});
        child = &later->CreateChild("Child");
        child->transform().extraSize = {100, 100};
        child->Add<Image>();
    });
    EXPECT_EQ(Hit(kCentre), high);
    EXPECT_EQ(Hit({540, 960 + 400}), child);        // children are drawn after their parent
    EXPECT_EQ(Hit({540 + 200, 960 + 400}), later);  // later-created root over an earlier one
    EXPECT_EQ(Hit({540 + 200, 960 + 200}), later);
    EXPECT_EQ(Hit({540 + 200, 960 - 200}), low);
    EXPECT_EQ(Hit({10, 10}), nullptr);

    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"takes no input", [&] { high->Require<Image>().takesInput = false; }},
        {"hidden", [&] { high->SetShown(false); }},
        {"destroyed", [&] { SceneObject::Destroy(*high); }},
        {"group not blocking", [&] { high->Add<engine::Fade>().takesInput = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessHarness fresh;
        fresh.RegisterScene("S", [&](Scene& s) {
            high = &AddBox(s, "High", {300, 300});
            high->sortOrder = 1;
            low = &AddBox(s, "Low", {600, 600});
        });
        fresh.Start();
        c.change();
        EXPECT_EQ(fresh.engine().HitTest(kCentre), low);  // what lay under it
    }
}

TEST_F(Input, HitTestRespectsRotation) {
    SceneObject* bar = nullptr;
    Run([&](Scene& s) {
        bar = &AddBox(s, "Bar", {400, 20});
        bar->transform().SetAngle(90);
    });
    EXPECT_EQ(Hit({540, 960 + 150}), bar);
    EXPECT_EQ(Hit({540 + 150, 960}), nullptr);
}

TEST_F(Input, PressBubblesToAHandlerAndItsReleaseAndDragsGoToThePressedObject) {
    PointerProbe* tile = nullptr;
    Run([&](Scene& s) {
        SceneObject& t = AddBox(s, "Tile", {200, 200});
        tile = &t.Add<PointerProbe>();
        SceneObject& face = t.CreateChild("Face");  // the image on top takes the press
        face.transform().extraSize = {100, 100};
        face.Add<Image>();
    });
    h.Press(kCentre);
    ASSERT_EQ(tile->downs.size(), 1u);
    EXPECT_TRUE(engine::Pointer::held());
    h.Move({900, 100});  // far off the tile: still its drag
    h.Release({900, 100});
    EXPECT_EQ(tile->drags, (std::vector<Vec2>{{900, 100}}));
    EXPECT_EQ(tile->ups, (std::vector<Vec2>{{900, 100}}));
    EXPECT_EQ(engine::Pointer::position(), (Vec2{900, 100}));
    EXPECT_FALSE(engine::Pointer::held());

    // Moves without a press go nowhere.
    h.Move(kCentre);
    EXPECT_EQ(tile->drags.size(), 1u);
}

TEST_F(Input, AnObjectDestroyedByItsOwnPressHandlerGetsNoFurtherEvents) {
    // Destroys its object on the press; the release and drags must not reach it.
    class SelfDestroying : public PointerProbe {
      public:
        void OnPointer(engine::PointerAction action, const engine::PointerAt& at) override {
            PointerProbe::OnPointer(action, at);
            if (action == engine::PointerAction::Press) {
                SceneObject::Destroy(object());
            } else {
                ADD_FAILURE() << "move or release delivered to a destroyed object";
            }
        }
    };
    Run([&](Scene& s) { AddBox(s, "Tile", {200, 200}).Add<SelfDestroying>(); });
    h.Press(kCentre);
    EXPECT_EQ(SceneObject::FindShown("Tile"), nullptr);
    h.Move({600, 900});
    h.Release();
    EXPECT_TRUE(h.engine().scene().roots().empty());
}

TEST_F(Input, ButtonClicksOnlyWhenPressedAndReleasedOverIt) {
    Button* button = nullptr;
    int clicks = 0;
    Run([&](Scene& s) {
        SceneObject& b = AddBox(s, "Button", {200, 100});
        button = &b.Add<Button>();
        button->onClick.Subscribe([&] { ++clicks; });
    });
    struct Case {
        const char* name;
        Vec2 press, release;
        int clicks;
    };
    const Case cases[] = {
        {"press and release over it", kCentre, {560, 950}, 1},
        {"released elsewhere", kCentre, {100, 100}, 0},
        {"pressed elsewhere", {100, 100}, kCentre, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        h.Press(c.press);
        h.Release(c.release);
        EXPECT_EQ(clicks, c.clicks);
    }
    // While held it looks pressed; the look comes back on release.
    const engine::Color before = button->object().Require<Image>().color;
    h.Press(kCentre);
    EXPECT_TRUE(button->pressed());
    EXPECT_NE(button->object().Require<Image>().color, before);
    h.Release();
    EXPECT_EQ(button->object().Require<Image>().color, before);
    EXPECT_EQ(button->transform().scale, (Vec2{1, 1}));
}

// The hand cursor's question: would a press here reach a button that takes it?
TEST_F(Input, PressReachesButtonOnlyWhereAnEnabledButtonWouldGetThePress) {
    Button* disabled = nullptr;
    Run([&](Scene& s) {
        SceneObject& play = AddBox(s, "Play", {200, 100}, {0, 300});
        play.Add<Button>();
        // A picture on the button that takes input itself: its press still goes to the button.
        SceneObject& icon = play.CreateChild("Icon");
        icon.transform().extraSize = {40, 40};
        icon.Add<Image>();
        disabled = &AddBox(s, "Off", {200, 100}, {0, 0}).Add<Button>();
        disabled->enabled = false;
        AddBox(s, "Tile", {200, 100}, {0, -300}).Add<PointerProbe>();
        SceneObject& covered = AddBox(s, "Covered", {200, 100}, {300, 0});
        covered.Add<Button>();
        AddBox(s, "Cover", {300, 300}, {300, 0});
    });
    struct Case {
        const char* name;
        Vec2 at;
        bool hand;
    };
    const Case cases[] = {
        {"on a button", {kCentre.x + 90, kCentre.y + 300}, true},
        {"on the picture on a button", {kCentre.x, kCentre.y + 300}, true},
        {"on a disabled button", kCentre, false},
        {"on a tile that takes presses", {kCentre.x, kCentre.y - 300}, false},
        {"on a button under something else", {kCentre.x + 300, kCentre.y}, false},
        {"on nothing", {20, 20}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::PressReachesButton(h.engine(), c.at), c.hand);
    }
    disabled->enabled = true;
    EXPECT_TRUE(engine::PressReachesButton(h.engine(), kCentre));
}

TEST_F(Input, APanelBlocksWhatLiesUnderItOnlyWhileOpen) {
    PointerProbe* board = nullptr;
    engine::Animator* animator = nullptr;
    Run([&](Scene& s) {
        board = &AddBox(s, "Board", {1080, 1920}).Add<PointerProbe>();
        SceneObject& panel = s.CreateObject("PausePanel");
        panel.transform().Stretch();
        animator = &panel.Add<engine::Animator>();
        panel.Add<engine::Panel>();
        SceneObject& dim = panel.CreateChild("Dim");
        dim.transform().Stretch();
        dim.Add<Image>().color = {0, 0, 0, 0.6f};
        SceneObject& slider = panel.CreateChild("MusicSlider");
        slider.Add<Image>();
        slider.Add<Slider>();
    });
    // Hidden from the start, yet its objects are still found by name.
    EXPECT_NE(SceneObject::FindShown("MusicSlider"), nullptr);
    h.Click(kCentre);
    EXPECT_EQ(board->downs.size(), 1u);

    animator->SetBool("isHidden", false);
    h.Frames(1);
    h.Click(kCentre);
    EXPECT_EQ(board->downs.size(), 1u);
    h.Frames(30);  // fully shown
    EXPECT_EQ(h.engine().scene().roots()[1]->Require<engine::Panel>().progress(), 1.0f);
    h.Click(kCentre);
    EXPECT_EQ(board->downs.size(), 1u);

    // Hiding lets input through at once, while the panel is still fading out.
    animator->SetBool("isHidden", true);
    h.Frames(1);
    h.Click(kCentre);
    EXPECT_EQ(board->downs.size(), 2u);
}

// A panel shown or hidden between frames (by a routine, or by code after the frame's ticks)
// decides the very next press, before its own tick has caught up with its look.
TEST_F(Input, APanelShownOrHiddenBetweenFramesDecidesTheVeryNextPress) {
    struct Case {
        const char* name;
        bool hiddenAtStart;
        bool hiddenBeforePress;
        std::size_t boardPresses;
    };
    const Case cases[] = {
        {"shown", true, false, 0},
        {"hidden", false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessHarness fresh;
        PointerProbe* board = nullptr;
        engine::Animator* animator = nullptr;
        fresh.RegisterScene("S", [&](Scene& s) {
            board = &AddBox(s, "Board", {1080, 1920}).Add<PointerProbe>();
            SceneObject& panel = s.CreateObject("Panel");
            panel.transform().Stretch();
            animator = &panel.Add<engine::Animator>();
            animator->SetBool("isHidden", c.hiddenAtStart);
            panel.Add<engine::Panel>();
            SceneObject& dim = panel.CreateChild("Dim");
            dim.transform().Stretch();
            dim.Add<Image>();
        });
        fresh.Frames(30);
        animator->SetBool("isHidden", c.hiddenBeforePress);
        fresh.Press(kCentre);
        EXPECT_EQ(board->downs.size(), c.boardPresses);
    }
}

TEST_F(Input, SliderNotifiesOnlyOnARealChangeAlsoFromCode) {
    Slider* slider = nullptr;
    std::vector<float> heard;
    Run([&](Scene& s) {
        SceneObject& o = AddBox(s, "Slider", {400, 40});
        slider = &o.Add<Slider>();
        SceneObject& fill = o.CreateChild("Fill");
        slider->fill = &fill.transform();
        slider->changed.Subscribe([&](float v) { heard.push_back(v); });
    });
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Step {
        float set;
        float value;
        bool notifies;
    };
    const Step steps[] = {
        {0.0f, 0.0f, false},  // starts at 0
        {0.5f, 0.5f, true},
        {0.5f, 0.5f, false},
        {2.0f, 1.0f, true},
        {1.5f, 1.0f, false},  // clamps to the same value
        {nan, 0.0f, true},
        {-1.0f, 0.0f, false},
        {std::numeric_limits<float>::infinity(), 0.0f, false},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.set);
        heard.clear();
        slider->SetValue(st.set);
        EXPECT_EQ(slider->value(), st.value);
        EXPECT_EQ(heard, st.notifies ? std::vector<float>{st.value} : std::vector<float>{});
    }
    // The pointer sets the value from its x across the slider's rectangle.
    heard.clear();
    h.Press({540 - 100, 960});
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    h.Move({540 + 300, 960 + 500});
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    h.Release();
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 1.0f}));
    EXPECT_FLOAT_EQ(slider->fill->spanTo.x, 1.0f);
}

// Placing a stored value runs the change handlers as any change does, but tells them it is a
// placing, so a save handler does not store the clamped value back; the player's own moves
// afterwards are no placing, even after a handler threw during one.
TEST_F(Input, SliderPlacementTellsHandlersOnlyWhilePlacing) {
    Slider* slider = nullptr;
    engine::SliderPlacement placement;
    std::vector<std::pair<float, bool>> heard;  // value, placing
    bool throwOnce = false;
    Run([&](Scene& s) {
        slider = &AddBox(s, "Slider", {400, 40}).Add<Slider>();
        slider->changed.Subscribe([&](float v) {
            heard.emplace_back(v, placement.placing());
            if (std::exchange(throwOnce, false)) {
                throw std::runtime_error("handler failed");
            }
        });
    });
    EXPECT_FALSE(placement.placing());
    placement.Place(*slider, 1.5f);
    EXPECT_EQ(slider->value(), 1.0f);
    placement.Place(*slider, 1.0f);  // no change, no call
    EXPECT_FALSE(placement.placing());
    h.Press({540 - 100, 960});
    h.Release();
    EXPECT_EQ(heard, (std::vector<std::pair<float, bool>>{{1.0f, true}, {0.25f, false}}));

    throwOnce = true;
    EXPECT_THROW(placement.Place(*slider, 0.5f), std::runtime_error);
    EXPECT_FALSE(placement.placing());
}

}  // namespace
}  // namespace enginetest
