// The frame's draw list: order, canvas coordinates, group alpha, skipped subtrees, text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Ui.h"
#include "platform/headless/HeadlessHarness.h"

namespace enginetest {
namespace {

using engine::DrawCommand;
using engine::HeadlessHarness;
using engine::Image;
using engine::Scene;
using engine::SceneObject;
using engine::Text;

// Flattens the list to one string per command, in draw order, so a test can compare the whole
// sequence at once. Commands with neither text nor a sprite become "?".
std::vector<std::string> SpriteNames(const engine::DrawList& list) {
    std::vector<std::string> names;
    for (const DrawCommand& c : list.commands) {
        names.push_back(c.kind == DrawCommand::Kind::Text ? "text:" + c.text
                                                          : (c.sprite ? c.sprite->name : "?"));
    }
    return names;
}

// Creates an object whose sprite carries the object's own name, so the names in the draw list tell
// which objects were drawn. A null parent makes it a root.
SceneObject& Sprite(Scene& s, SceneObject* parent, const std::string& name) {
    SceneObject& o = parent != nullptr ? parent->CreateChild(name) : s.CreateObject(name);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    o.Add<Image>().sprite = sprite;
    return o;
}

TEST(DrawList, DepthFirstInDrawOrderWithHiddenAndInvisibleSubtreesSkipped) {
    HeadlessHarness h;
    h.RegisterScene("S", [](Scene& s) {
        SceneObject& top = Sprite(s, nullptr, "top");
        // Created first but expected last: the higher sortOrder outweighs creation order, which
        // decides among the other roots.
        top.sortOrder = 5;
        SceneObject& a = Sprite(s, nullptr, "a");
        Sprite(s, &a, "a1");
        Sprite(s, &a, "a2");
        SceneObject& hidden = Sprite(s, nullptr, "hidden");
        Sprite(s, &hidden, "hidden child");
        hidden.SetShown(false);
        SceneObject& faded = Sprite(s, nullptr, "faded");
        // The alpha of 0 sits on the parent only, yet the child has to vanish from the list as
        // well.
        faded.Add<engine::Fade>().alpha = 0.0f;
        Sprite(s, &faded, "faded child");
        Sprite(s, nullptr, "b");
        Sprite(s, nullptr, "gone");
    });
    h.Start();
    // Destroyed after Start but before the first frame, so the frame must already be without it.
    SceneObject::Destroy(*SceneObject::FindShown("gone"));
    h.Frames(1);
    EXPECT_EQ(SpriteNames(h.engine().lastDrawList()),
              (std::vector<std::string>{"a", "a1", "a2", "b", "top"}));
    // Only the frame asked for is counted; Start presents none.
    EXPECT_EQ(h.frontEnd().presentedFrames(), 1);
}

TEST(DrawList, CanvasUnitsYDownWithGroupAlphaAndTextLayout) {
    HeadlessHarness h;
    h.RegisterScene("S", [](Scene& s) {
        SceneObject& group = s.CreateObject("Group");
        group.transform().Stretch();
        group.Add<engine::Fade>().alpha = 0.5f;
        SceneObject& box = group.CreateChild("Box");
        box.transform().PinTo({0, 1});  // top-left corner
        box.transform().origin = {0, 1};
        box.transform().extraSize = {200, 100};
        // Offsets count y upwards, so -20 from the top edge lies 20 below it in the draw list's
        // coordinates.
        box.transform().SetOffset({10, -20});
        box.transform().SetAngle(30);
        box.Add<Image>().color = {1, 0, 0, 0.8f};
        SceneObject& label = box.CreateChild("Label");
        label.transform().Stretch();
        label.transform().scale = {2, 2};
        Text& t = label.Add<Text>();
        t.text = "LEVEL";
        t.fontSize = 40;
        t.alignment = engine::TextAlign::Left;
        t.SetRgba8({0, 255, 0, 255});
    });
    h.Frames(1);
    const auto& cmds = h.engine().lastDrawList().commands;
    ASSERT_EQ(cmds.size(), 2u);
    const DrawCommand& box = cmds[0];
    EXPECT_EQ(box.kind, DrawCommand::Kind::Sprite);
    EXPECT_EQ(box.sprite, nullptr);
    // The box's own 0.8 times the group's 0.5. The label below has an alpha of 1 and ends at 0.5.
    EXPECT_FLOAT_EQ(box.color.a, 0.4f);
    EXPECT_FLOAT_EQ(box.angle, 30.0f);
    EXPECT_FLOAT_EQ(box.size.x, 200.0f);
    // The rectangle turns about its origin, the top-left corner at (10, 20) from the top.
    const float rad = 30.0f * 3.14159265f / 180.0f;
    // Before the turn the centre lies 100 right of and 50 below the corner. Turned 30 degrees
    // anticlockwise it comes to about x = 10 + 86.6 + 25 = 121.6 and y = 20 - 50 + 43.3 = 13.3.
    EXPECT_NEAR(box.center.x, 10 + 100 * std::cos(rad) + 50 * std::sin(rad), 1e-3);
    EXPECT_NEAR(box.center.y, 20 - 100 * std::sin(rad) + 50 * std::cos(rad), 1e-3);

    const DrawCommand& label = cmds[1];
    EXPECT_EQ(label.kind, DrawCommand::Kind::Text);
    EXPECT_EQ(label.text, "LEVEL");
    EXPECT_EQ(label.align, engine::TextAlign::Left);
    // The label's scale of 2 is folded into the command: font size 40 becomes 80, and the 200 by
    // 100 area stretched over the box becomes 400 by 200.
    EXPECT_FLOAT_EQ(label.fontSize, 80.0f);
    EXPECT_FLOAT_EQ(label.size.x, 400.0f);
    EXPECT_FLOAT_EQ(label.size.y, 200.0f);
    EXPECT_FLOAT_EQ(label.color.g, 1.0f);
    EXPECT_FLOAT_EQ(label.color.a, 0.5f);
    // Scaling leaves the centre in place, so the label still shares the box's centre after the
    // turn.
    EXPECT_NEAR(label.center.x, box.center.x, 1e-3);
    EXPECT_NEAR(label.center.y, box.center.y, 1e-3);
}

TEST(DrawList, EachCommandSitsWhereItsObjectsWorldGeometrySaysUnderTurnedAndScaledParents) {
    HeadlessHarness h;
    std::vector<SceneObject*> drawn;
    h.RegisterScene("S", [&](Scene& s) {
        SceneObject& root = s.CreateObject("Turned root");
        root.transform().extraSize = {600, 400};
        root.transform().SetOffset({-100, 200});
        root.transform().SetAngle(30);
        root.transform().scale = {1.5f, 0.5f};
        root.Add<Image>();
        // Not turned itself: it still lies turned, inside its parent.
        SceneObject& straight = root.CreateChild("Unturned child");
        straight.transform().spanFrom = {0.1f, 0.2f};
        straight.transform().spanTo = {0.6f, 0.9f};
        straight.transform().extraSize = {-10, 20};
        straight.transform().origin = {0.25f, 0.75f};
        straight.transform().SetOffset({7, -3});
        straight.Add<Image>();
        SceneObject& label = straight.CreateChild("Turned grandchild");
        label.transform().Stretch();
        label.transform().scale = {2, 3};
        label.transform().SetAngle(-45);
        label.Add<Text>().text = "AB";
        SceneObject& flat = s.CreateObject("Flat root");
        flat.transform().PinTo({0, 0});
        flat.transform().origin = {0, 0};
        flat.transform().SetOffset({40, 60});
        flat.Add<Image>();
        // Listed in the expected draw order, each parent before its child and the roots as
        // created, so that index i means the same object here and in the command list.
        drawn = {&root, &straight, &label, &flat};
    });
    h.Frames(1);
    const auto& cmds = h.engine().lastDrawList().commands;
    ASSERT_EQ(cmds.size(), drawn.size());
    // Angles add up along the parents: 30, then 30 + 0, then 30 - 45 = -15, which is reported as
    // 345. The flat root has no parent and stays at 0.
    const float angles[] = {30.0f, 30.0f, 345.0f, 0.0f};
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(drawn[i]->name());
        const auto w = drawn[i]->transform().WorldGeometry();
        // World geometry counts y from the bottom and commands from the top, hence the
        // subtraction. The comparison is exact: no rounding difference is allowed between the two.
        EXPECT_EQ(cmds[i].center, (engine::Vec2{w.center.x, engine::kCanvasHeight - w.center.y}));
        EXPECT_EQ(cmds[i].size, w.size);
        EXPECT_EQ(cmds[i].angle, w.angle);
        EXPECT_NEAR(cmds[i].angle, angles[i], 1e-3);
    }
    // A fixed value that does not depend on WorldGeometry: the bottom-left corner at (40, 60) plus
    // half of a 100 by 100 object gives (90, 110).
    EXPECT_EQ(cmds[3].center, (engine::Vec2{90, engine::kCanvasHeight - 110}));
}

// Commands are rebuilt in place from frame to frame: nothing of the last frame may stay in a
// command that now draws something else, and components added at run time draw at once.
TEST(DrawList, AfterChangesAFrameDrawsWhatAFreshSceneInTheSameStateDraws) {
    // The defaults describe the scene as the running harness starts it; each step then names a
    // complete state, not a difference.
    struct State {
        bool pictureShown = true;
        std::string word = "HI";
        bool pictureFaded = false;  // a group added to the picture
        bool wordBacked = false;    // an image added to the word's object, after its text
    };
    // Shared by both scenes, because commands hold sprites by pointer and a separate sprite per
    // scene would be a different one.
    const auto sprite = std::make_shared<engine::Sprite>();
    // Builds a scene directly in the given state. It serves both the running scene's start and the
    // fresh scene used for comparison, so the two differ only in how they got there.
    const auto build = [&sprite](Scene& s, const State& st) {
        SceneObject& picture = s.CreateObject("Picture");
        picture.transform().extraSize = {300, 200};
        picture.Add<Image>().sprite = sprite;
        SceneObject& word = s.CreateObject("Word");
        word.transform().SetOffset({0, -400});
        Text& t = word.Add<Text>();
        t.text = st.word;
        t.fontSize = 60;
        t.bold = false;
        t.alignment = engine::TextAlign::Right;
        picture.SetShown(st.pictureShown);
        if (st.pictureFaded) {
            picture.Add<engine::Fade>().alpha = 0.5f;
        }
        if (st.wordBacked) {
            word.Add<Image>().color = {0, 0, 1, 1};
        }
    };
    struct Step {
        const char* what;
        State state;
    };
    // The steps run in order on one running scene. Components are only ever added to it, so a
    // later step must not turn pictureFaded or wordBacked off again.
    const Step steps[] = {
        {"the picture hidden: the text is drawn first", {false, "HI", false, false}},
        {"the picture shown again and the text emptied", {true, "", false, false}},
        {"a group and an image added at run time", {true, "GO", true, true}},
    };
    HeadlessHarness h;
    h.RegisterScene("S", [&](Scene& s) { build(s, State{}); });
    h.Frames(1);
    ASSERT_EQ(h.engine().lastDrawList().commands.size(), 2u);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        engine::DrawList changed;
        {
            // The running scene brought into the step's state.
            const State& st = step.state;
            // Roots are taken by position, in the order build creates them: the picture at 0, the
            // word at 1. This also reaches the picture while it is hidden.
            const auto& roots = h.engine().scene().roots();
            SceneObject& pic = *roots.at(0);
            SceneObject& word = *roots.at(1);
            pic.SetShown(st.pictureShown);
            word.Require<Text>().text = st.word;
            // The check keeps a further step with the same flag from adding a second group.
            if (st.pictureFaded && pic.Find<engine::Fade>() == nullptr) {
                pic.Add<engine::Fade>().alpha = 0.5f;
            }
            if (st.wordBacked && word.Find<Image>() == nullptr) {
                word.Add<Image>().color = {0, 0, 1, 1};
            }
            h.Frames(1);
            // A copy of the list, taken after the frame that follows the changes; before that
            // frame it would still describe the previous state.
            changed = h.engine().lastDrawList();
        }
        // A separate harness has drawn no earlier frame, so nothing left over can be in its list.
        // Any difference comes from the running scene's history.
        HeadlessHarness fresh;
        fresh.RegisterScene("S", [&](Scene& s) { build(s, step.state); });
        fresh.Frames(1);
        EXPECT_EQ(changed, fresh.engine().lastDrawList());
        EXPECT_EQ(changed.commands.size(), fresh.engine().lastDrawList().commands.size());
    }
}

}  // namespace
}  // namespace enginetest
