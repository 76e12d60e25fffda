// The frame's draw list: order, canvas coordinates, group alpha, skipped subtrees, text.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Ui.h"
#include "platform/headless/HeadlessHarness.h"

namespace enginetest {
namespace {

using engine::DrawCommand;
using engine::GameObject;
using engine::HeadlessHarness;
using engine::Image;
using engine::Scene;
using engine::Text;

std::vector<std::string> SpriteNames(const engine::DrawList& list) {
    std::vector<std::string> names;
    for (const DrawCommand& c : list.commands) {
        names.push_back(c.kind == DrawCommand::Kind::Text ? "text:" + c.text
                                                          : (c.sprite ? c.sprite->name : "?"));
    }
    return names;
}

GameObject& Sprite(Scene& s, GameObject* parent, const std::string& name) {
    GameObject& o = parent != nullptr ? parent->CreateChild(name) : s.CreateObject(name);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    o.AddComponent<Image>().sprite = sprite;
    return o;
}

TEST(DrawList, DepthFirstInDrawOrderWithHiddenAndInvisibleSubtreesSkipped) {
    HeadlessHarness h;
    h.RegisterScene("S", [](Scene& s) {
        GameObject& top = Sprite(s, nullptr, "top");
        top.sortOrder = 5;
        GameObject& a = Sprite(s, nullptr, "a");
        Sprite(s, &a, "a1");
        Sprite(s, &a, "a2");
        GameObject& hidden = Sprite(s, nullptr, "hidden");
        Sprite(s, &hidden, "hidden child");
        hidden.SetActive(false);
        GameObject& faded = Sprite(s, nullptr, "faded");
        faded.AddComponent<engine::CanvasGroup>().alpha = 0.0f;
        Sprite(s, &faded, "faded child");
        Sprite(s, nullptr, "b");
        Sprite(s, nullptr, "gone");
    });
    h.Start();
    GameObject::Destroy(*GameObject::Find("gone"));
    h.Frames(1);
    EXPECT_EQ(SpriteNames(h.frontEnd().lastFrame()),
              (std::vector<std::string>{"a", "a1", "a2", "b", "top"}));
    EXPECT_EQ(h.frontEnd().presentedFrames(), 1);
    EXPECT_EQ(h.engine().lastDrawList(), h.frontEnd().lastFrame());
}

TEST(DrawList, CanvasUnitsYDownWithGroupAlphaAndTextLayout) {
    HeadlessHarness h;
    h.RegisterScene("S", [](Scene& s) {
        GameObject& group = s.CreateObject("Group");
        group.transform().Stretch();
        group.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
        GameObject& box = group.CreateChild("Box");
        box.transform().SetAnchor({0, 1});  // top-left corner
        box.transform().pivot = {0, 1};
        box.transform().sizeDelta = {200, 100};
        box.transform().SetAnchoredPosition({10, -20});
        box.transform().SetEulerZ(30);
        box.AddComponent<Image>().color = {1, 0, 0, 0.8f};
        GameObject& label = box.CreateChild("Label");
        label.transform().Stretch();
        label.transform().localScale = {2, 2};
        Text& t = label.AddComponent<Text>();
        t.text = "LEVEL";
        t.fontSize = 40;
        t.alignment = engine::TextAlign::Left;
        t.SetColor32({0, 255, 0, 255});
    });
    h.Frames(1);
    const auto& cmds = h.frontEnd().lastFrame().commands;
    ASSERT_EQ(cmds.size(), 2u);
    const DrawCommand& box = cmds[0];
    EXPECT_EQ(box.kind, DrawCommand::Kind::Sprite);
    EXPECT_EQ(box.sprite, nullptr);
    EXPECT_FLOAT_EQ(box.color.a, 0.4f);
    EXPECT_FLOAT_EQ(box.angle, 30.0f);
    EXPECT_FLOAT_EQ(box.size.x, 200.0f);
    // The rectangle turns about its pivot, the top-left corner at (10, 20) from the top.
    const float rad = 30.0f * 3.14159265f / 180.0f;
    EXPECT_NEAR(box.center.x, 10 + 100 * std::cos(rad) + 50 * std::sin(rad), 1e-3);
    EXPECT_NEAR(box.center.y, 20 - 100 * std::sin(rad) + 50 * std::cos(rad), 1e-3);

    const DrawCommand& label = cmds[1];
    EXPECT_EQ(label.kind, DrawCommand::Kind::Text);
    EXPECT_EQ(label.text, "LEVEL");
    EXPECT_EQ(label.align, engine::TextAlign::Left);
    EXPECT_FLOAT_EQ(label.fontSize, 80.0f);
    EXPECT_FLOAT_EQ(label.size.x, 400.0f);
    EXPECT_FLOAT_EQ(label.size.y, 200.0f);
    EXPECT_FLOAT_EQ(label.color.g, 1.0f);
    EXPECT_FLOAT_EQ(label.color.a, 0.5f);
    EXPECT_NEAR(label.center.x, box.center.x, 1e-3);
    EXPECT_NEAR(label.center.y, box.center.y, 1e-3);
}

}  // namespace
}  // namespace enginetest
