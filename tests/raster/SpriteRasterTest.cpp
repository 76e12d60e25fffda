#include "platform/raster/SpriteRaster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <stdexcept>

#include "platform/engine/Bleed.h"

namespace {

using engine::Rgba8;
using engine::Sprite;
using engine::SpriteShape;
using engine::raster::RasterizeSprite;
using engine::raster::SpriteImage;

Sprite Solid(SpriteShape shape, Rgba8 c = {200, 40, 60, 255}) {
    Sprite s;
    s.shape = shape;
    s.top = c;
    s.bottom = c;
    s.cornerRadius = 20.0f;
    return s;
}

// The pixel at a point of the shape's box (0..1 across and down).
Rgba8 AtBox(const SpriteImage& img, float u, float v) {
    return img.At(static_cast<int>(img.boxLeft + u * img.boxWidth),
                  static_cast<int>(img.boxTop + v * img.boxHeight));
}

bool HasPartialAlpha(const SpriteImage& img) {
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) {
        if (img.rgba[i] > 10 && img.rgba[i] < 245) {
            return true;
        }
    }
    return false;
}

struct ShapeCase {
    const char* name;
    SpriteShape shape;
    float insideU, insideV;    // a point that must be covered
    float outsideU, outsideV;  // a point of the box the shape leaves empty
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, FillsItsShapeWithAntialiasedEdges) {
    const ShapeCase& c = GetParam();
    // Fractional sizes, as on screen: even a rectangle's edge then falls inside pixels.
    const SpriteImage img = RasterizeSprite(Solid(c.shape), 120.5f, 100.5f, 1.0f);
    ASSERT_GT(img.width, 120);
    ASSERT_GT(img.height, 100);
    const Rgba8 in = AtBox(img, c.insideU, c.insideV);
    EXPECT_EQ(in, (Rgba8{200, 40, 60, 255}));
    EXPECT_EQ(AtBox(img, c.outsideU, c.outsideV).a, 0);
    EXPECT_TRUE(HasPartialAlpha(img)) << "edges are not antialiased";
    EXPECT_EQ(img.At(0, 0).a, 0) << "the margin must stay clear";
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(ShapeCase{"Rect", SpriteShape::Rect, 0.02f, 0.02f, 0.5f, -0.01f},
                      ShapeCase{"RoundedRect", SpriteShape::RoundedRect, 0.5f, 0.5f, 0.01f, 0.01f},
                      ShapeCase{"Pill", SpriteShape::Pill, 0.5f, 0.5f, 0.03f, 0.05f},
                      ShapeCase{"Circle", SpriteShape::Circle, 0.5f, 0.5f, 0.02f, 0.5f},
                      ShapeCase{"Star", SpriteShape::Star, 0.5f, 0.5f, 0.05f, 0.95f},
                      ShapeCase{"Check", SpriteShape::Check, 0.41f, 0.74f, 0.2f, 0.2f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpriteRaster, GradientRunsFromTopToBottom) {
    Sprite s = Solid(SpriteShape::Rect);
    s.top = {255, 0, 0, 255};
    s.bottom = {0, 0, 255, 255};
    const SpriteImage img = RasterizeSprite(s, 40, 200, 1.0f);
    const Rgba8 top = AtBox(img, 0.5f, 0.01f);
    const Rgba8 bottom = AtBox(img, 0.5f, 0.99f);
    EXPECT_GT(top.r, 245);
    EXPECT_LT(top.b, 10);
    EXPECT_GT(bottom.b, 245);
    EXPECT_LT(bottom.r, 10);
}

TEST(SpriteRaster, ShadowFallsBelowOnly) {
    Sprite s = Solid(SpriteShape::RoundedRect);
    s.shadow = {0, 0, 0, 120};
    s.shadowOffset = 8.0f;
    const SpriteImage img = RasterizeSprite(s, 100, 100, 1.0f);
    // Just under the box's bottom edge, in the middle: shadow.
    const int x = static_cast<int>(img.boxLeft + 50);
    const Rgba8 below = img.At(x, static_cast<int>(img.boxTop + img.boxHeight + 3));
    EXPECT_GT(below.a, 30);
    EXPECT_LT(below.r, 60);
    // As far above the top edge: nothing.
    EXPECT_LT(img.At(x, static_cast<int>(img.boxTop) - 3).a, 10);
}

TEST(SpriteRaster, BordersLieInsideTheEdge) {
    Sprite s = Solid(SpriteShape::Rect, {255, 255, 255, 255});
    s.border = {0, 0, 255, 255};
    s.borderWidth = 4.0f;
    s.innerBorder = {0, 255, 0, 255};
    s.innerBorderWidth = 4.0f;
    s.innerInset = 10.0f;
    const SpriteImage img = RasterizeSprite(s, 100, 100, 1.0f);
    const int y = static_cast<int>(img.boxTop + 50);
    const auto at = [&](float fromLeft) {
        return img.At(static_cast<int>(img.boxLeft + fromLeft), y);
    };
    EXPECT_EQ(at(2.0f), (Rgba8{0, 0, 255, 255}));      // outer border
    EXPECT_EQ(at(6.0f), (Rgba8{255, 255, 255, 255}));  // face between the two
    EXPECT_EQ(at(12.0f), (Rgba8{0, 255, 0, 255}));     // inner border
    EXPECT_EQ(at(50.0f), (Rgba8{255, 255, 255, 255}));
}

TEST(SpriteRaster, MeasuresScaleWithTheWindow) {
    // The same sprite at twice the pixels per unit: twice the corner, the same look.
    Sprite s = Solid(SpriteShape::RoundedRect);
    s.cornerRadius = 10.0f;
    const SpriteImage small = RasterizeSprite(s, 50, 50, 1.0f);
    const SpriteImage big = RasterizeSprite(s, 100, 100, 2.0f);
    // At 6 px in from a corner diagonally: outside a 20 px radius, inside a 10 px one.
    EXPECT_GT(small.At(static_cast<int>(small.boxLeft) + 6, static_cast<int>(small.boxTop) + 6).a,
              200);
    EXPECT_EQ(big.At(static_cast<int>(big.boxLeft) + 4, static_cast<int>(big.boxTop) + 4).a, 0);
}

TEST(SpriteRaster, InsetLeavesAGapInsideTheBox) {
    Sprite s = Solid(SpriteShape::Rect);
    s.inset = 6.0f;
    const SpriteImage img = RasterizeSprite(s, 100, 100, 1.0f);
    EXPECT_EQ(AtBox(img, 0.02f, 0.5f).a, 0);
    EXPECT_EQ(AtBox(img, 0.08f, 0.5f).a, 255);
    EXPECT_FALSE(engine::IsPlainRect(s));
}

TEST(SpriteRaster, DegenerateSizesGiveNoImage) {
    const Sprite s = Solid(SpriteShape::Pill);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const auto& [w, h] :
         {std::pair{0.0f, 10.0f}, std::pair{10.0f, 0.2f}, std::pair{nan, 10.0f},
          std::pair{10.0f, inf}, std::pair{1e6f, 10.0f}}) {
        const SpriteImage img = RasterizeSprite(s, w, h, 1.0f);
        EXPECT_EQ(img.width, 0) << w << " x " << h;
        EXPECT_TRUE(img.rgba.empty());
    }
    EXPECT_THROW((void)RasterizeSprite(s, 10, 10, 1.0f).At(-1, 0), std::out_of_range);
}

TEST(SpriteRaster, TransparentPixelsKeepTheFillColour) {
    // Filtering mixes neighbours; a black transparent border would darken every edge.
    const SpriteImage img = RasterizeSprite(Solid(SpriteShape::Circle), 40, 40, 1.0f);
    const Rgba8 corner = img.At(0, 0);
    EXPECT_EQ(corner.a, 0);
    EXPECT_EQ(corner.r, 200);
}

TEST(SpriteRaster, GradientFillRunsFromTopRowToBottomRow) {
    Sprite s = Solid(SpriteShape::Rect, {0, 0, 0, 255});
    s.bottom = {200, 100, 50, 255};
    const SpriteImage img = engine::raster::FillGradient(s, 3, 5);
    ASSERT_EQ(img.width, 3);
    ASSERT_EQ(img.height, 5);
    EXPECT_EQ(img.boxLeft, 0.0f);
    EXPECT_EQ(img.At(2, 0).r, 0);
    EXPECT_EQ(img.At(1, 2).r, 100);
    EXPECT_EQ(img.At(1, 2).g, 50);
    EXPECT_EQ(img.At(0, 4).r, 200);
    // A runaway size is held to the largest image, a non-positive one to a pixel.
    EXPECT_EQ(engine::raster::FillGradient(s, 0, -4).rgba.size(), 4u);
    EXPECT_EQ(engine::raster::FillGradient(s, 1 << 20, 1).width, 8192);
}

}  // namespace

namespace {

// The runs of plain fill copied inside a box shape give the very bytes each pixel worked out on
// its own gives: every layer that could reach inside (borders, an inner border, a shadow under
// a see-through fill, a gradient, an inset) is in the table.
TEST(SpriteRaster, CopiedInteriorRunsMatchEveryPixelWorkedOut) {
    struct Case {
        const char* name;
        Sprite sprite;
        float w, h, ppu;
    };
    Sprite button = Solid(SpriteShape::RoundedRect, {250, 250, 255, 255});
    button.bottom = {220, 224, 250, 255};
    button.shadow = {60, 50, 120, 90};
    button.shadowOffset = 6.0f;
    Sprite bordered = Solid(SpriteShape::RoundedRect);
    bordered.border = {10, 20, 30, 255};
    bordered.borderWidth = 4.0f;
    bordered.innerBorder = {240, 200, 0, 200};
    bordered.innerBorderWidth = 3.0f;
    bordered.innerInset = 9.0f;
    Sprite glass = Solid(SpriteShape::Pill, {255, 255, 255, 120});
    glass.shadow = {0, 0, 0, 160};
    glass.shadowOffset = 5.0f;
    Sprite inset = Solid(SpriteShape::Rect, {30, 160, 90, 255});
    inset.inset = 7.0f;
    Sprite sharp = Solid(SpriteShape::RoundedRect);
    sharp.cornerRadius = 1.0f;  // less than the depth: the run's corners turn square
    const Case cases[] = {
        {"a shadowed gradient button", button, 560, 150, 2.7f},
        {"a tile with a border and an inner border", bordered, 160, 160, 1.3f},
        {"a see-through pill over its shadow", glass, 300, 90, 3.0f},
        {"an inset rectangle", inset, 120, 80, 1.0f},
        {"corners rounded less than the run's depth", sharp, 90, 70, 2.0f},
        {"a box a few pixels across", button, 4, 3, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SpriteImage runs = RasterizeSprite(c.sprite, c.w, c.h, c.ppu);
        const SpriteImage each = engine::raster::testing::RasterizeEveryPixel(c.sprite, c.w, c.h, c.ppu);
        ASSERT_EQ(runs.width, each.width);
        ASSERT_EQ(runs.height, each.height);
        EXPECT_TRUE(runs.rgba == each.rgba);
    }
}

}  // namespace
