/*
 * Checks which draw commands may be drawn past the canvas edge. Each case starts from a plain
 * rectangle that exactly covers the canvas and changes one property, so a wrong answer points at
 * that property. A second test looks at the sprite alone, where an outline or shadow counts only
 * if its colour is visible.
 */
#include "platform/engine/Bleed.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine {
namespace {

DrawCommand FullCanvas() {
    DrawCommand c;
    c.center = {kCanvasWidth / 2, kCanvasHeight / 2};
    c.size = {kCanvasWidth, kCanvasHeight};
    return c;
}

TEST(Bleed, OnlyUprightPlainRectanglesOverTheWholeCanvasReachPastIt) {
    auto rounded = std::make_shared<Sprite>();
    rounded->shape = SpriteShape::RoundedRect;
    auto gradient = std::make_shared<Sprite>();
    gradient->bottom = {0, 0, 0, 255};
    auto shadowed = std::make_shared<Sprite>();
    shadowed->shadow = {0, 0, 0, 80};
    shadowed->shadowOffset = 4.0f;
    struct Case {
        std::string what;
        DrawCommand command;
        bool bleeds;
    };
    const auto with = [](auto change) {
        DrawCommand c = FullCanvas();
        change(c);
        return c;
    };
    // Moving by 0.4 leaves one edge 0.4 short and still passes, while moving by 1.0 does not.
    // Losing 1.0 of the width leaves 0.5 on either side and already fails.
    const Case cases[] = {
        {"a tinted rectangle without a sprite", FullCanvas(), true},
        {"a gradient background", with([&](DrawCommand& c) { c.sprite = gradient; }), true},
        {"a little off centre, within half a unit",
         with([](DrawCommand& c) { c.center.x += 0.4f; }), true},
        {"larger than the canvas", with([](DrawCommand& c) { c.size.y *= 2; }), true},
        {"off centre", with([](DrawCommand& c) { c.center.x += 1.0f; }), false},
        {"narrower than the canvas", with([](DrawCommand& c) { c.size.x -= 1.0f; }), false},
        {"turned", with([](DrawCommand& c) { c.angle = 0.5f; }), false},
        {"rounded", with([&](DrawCommand& c) { c.sprite = rounded; }), false},
        {"with a shadow", with([&](DrawCommand& c) { c.sprite = shadowed; }), false},
        {"a text", with([](DrawCommand& c) { c.kind = DrawCommand::Kind::Text; }), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Bleeds(c.command), c.bleeds) << c.what;
    }
}

TEST(Bleed, AnInvisibleOutlineOrShadowLeavesARectanglePlain) {
    Sprite s;
    s.borderWidth = 3.0f;  // in a transparent colour
    s.shadowOffset = 2.0f;
    EXPECT_TRUE(IsPlainRect(s));
    // An alpha of 1 out of 255 is enough to make the outline count.
    s.border = {0, 0, 0, 1};
    EXPECT_FALSE(IsPlainRect(s));
}

}  // namespace
}  // namespace engine
