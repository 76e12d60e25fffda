/*
 * Tests a cache that turns sprites into pictures held by a page. Get finds or rasterises a picture
 * and hands new pixels to the sink under an id; the recording sink here checks that ids are
 * defined and forgotten in step. EndFrame drops pictures when the byte budget is exceeded, and
 * Clear drops them all. Each test declares its record before the cache built on it, so the record
 * is destroyed last.
 */
#include "platform/web/SpritePictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace engine::web {
namespace {

// The page as the pictures see it: what it holds by id.
class PageRecord : public PictureSink {
  public:
    void Define(int id, const raster::SpriteImage& image) override {
        // Checked before storing, as operator[] would silently replace the picture already held.
        EXPECT_FALSE(held.contains(id)) << "id " << id << " defined twice";
        held[id] = image;
        ++defined;
    }
    void Forget(int id) override {
        // erase returns the number of entries removed, so an unknown id or a second Forget gives 0
        // and fails.
        EXPECT_EQ(held.erase(id), 1u) << "id " << id << " forgotten but not held";
    }
    std::map<int, raster::SpriteImage> held;
    // Not lowered by Forget, so it tells how many pictures were made, while held.size() tells how
    // many remain.
    int defined = 0;
};

// Makes a new sprite on each call; tests that look for a shared picture keep one and pass it
// again.
SpriteRef Tile() {
    auto s = std::make_shared<Sprite>();
    s->shape = SpriteShape::RoundedRect;
    s->cornerRadius = 12.0f;
    s->top = {240, 200, 100, 255};
    s->bottom = {240, 200, 100, 255};
    s->shadow = {0, 0, 0, 90};
    s->shadowOffset = 4.0f;
    return s;
}

const Color kWhite{1, 1, 1, 1};

TEST(SpritePictures, OnePicturePerSpriteSizeScaleAndTint) {
    PageRecord page;
    SpritePictures pictures(page);
    const SpriteRef tile = Tile();
    const SpritePicture* first = pictures.Get(tile, 100, 100, 1.0f, kWhite);
    ASSERT_NE(first, nullptr);
    // Copied at once, so later comparisons do not depend on the pointer staying valid while
    // pictures are added.
    const int id = first->id;
    struct Case {
        const char* what;
        float w, h, ppu;
        Color tint;
        bool same;
    };
    const Case cases[] = {
        {"the same again", 100, 100, 1.0f, kWhite, true},
        {"a tenth of a pixel larger", 100.1f, 100, 1.0f, kWhite, true},
        {"only more transparent (the page applies alpha)", 100, 100, 1.0f, {1, 1, 1, 0.3f}, true},
        {"wider", 120, 100, 1.0f, kWhite, false},
        {"at another scale", 100, 100, 2.0f, kWhite, false},
        {"pressed darker", 100, 100, 1.0f, {0.8f, 0.8f, 0.8f, 1}, false},
    };
    for (const Case& c : cases) {
        const SpritePicture* p = pictures.Get(tile, c.w, c.h, c.ppu, c.tint);
        ASSERT_NE(p, nullptr) << c.what;
        EXPECT_EQ(p->id == id, c.same) << c.what;
    }
    // The first picture plus the three cases that differ: wider, another scale, darker.
    EXPECT_EQ(page.defined, 4);
}

TEST(SpritePictures, ThePageGetsTheDesktopsPixelsTinted) {
    PageRecord page;
    SpritePictures pictures(page);
    const SpriteRef tile = Tile();
    const SpritePicture* plain = pictures.Get(tile, 80, 60, 1.5f, kWhite);
    const SpritePicture* dark = pictures.Get(tile, 80, 60, 1.5f, {0.5f, 1, 0, 1});
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(dark, nullptr);
    // The reference, rasterised directly at the same size and scale; a white tint must leave its
    // bytes unchanged.
    const raster::SpriteImage desktop = raster::RasterizeSprite(*tile, 80, 60, 1.5f);
    const raster::SpriteImage& shown = page.held.at(plain->id);
    EXPECT_EQ(shown.rgba, desktop.rgba);
    EXPECT_EQ(plain->drawWidth, static_cast<float>(desktop.width));
    EXPECT_EQ(plain->boxLeft, desktop.boxLeft);
    const Rgba8 a = shown.At(desktop.width / 2, desktop.height / 2);
    const Rgba8 b = page.held.at(dark->id).At(desktop.width / 2, desktop.height / 2);
    // A tint of 0.5 becomes 128 of 255, and adding 127 rounds the division: a red of 240 gives
    // (30720 + 127) / 255 = 120.
    EXPECT_EQ(b.r, (a.r * 128 + 127) / 255);
    EXPECT_EQ(b.g, a.g);
    EXPECT_EQ(b.b, 0);
    EXPECT_EQ(b.a, a.a);
}

TEST(SpritePictures, BigPlainRectanglesAreOneColumnStretched) {
    PageRecord page;
    SpritePictures pictures(page);
    auto background = std::make_shared<Sprite>();
    background->top = {10, 20, 30, 255};
    background->bottom = {200, 210, 220, 255};
    // The colour changes only from top to bottom, so one column holds the whole picture. The width
    // 1170.4 is rounded up to 1171 for drawing, and the scale 1.2 does not multiply the size.
    const SpritePicture* p = pictures.Get(background, 1170.4f, 2532, 1.2f, kWhite);
    ASSERT_NE(p, nullptr);
    const raster::SpriteImage& column = page.held.at(p->id);
    EXPECT_EQ(column.width, 1);
    EXPECT_EQ(column.height, 2532);
    EXPECT_EQ(p->drawWidth, 1171.0f);
    EXPECT_EQ(p->drawHeight, 2532.0f);
    EXPECT_EQ(column.At(0, 0).r, 10);
    EXPECT_EQ(column.At(0, 2531).r, 200);
    // A small one is rasterised as any sprite, with its antialiased margin.
    const SpritePicture* small = pictures.Get(background, 40, 40, 1.2f, kWhite);
    ASSERT_NE(small, nullptr);
    EXPECT_GT(small->boxLeft, 0.0f);
}

TEST(SpritePictures, NothingToSeeDefinesNothing) {
    PageRecord page;
    SpritePictures pictures(page);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(pictures.Get(nullptr, 10, 10, 1.0f, kWhite), nullptr);
    EXPECT_EQ(pictures.Get(Tile(), 0.2f, 10, 1.0f, kWhite), nullptr);
    // NaN makes ordered comparisons false, so a check written as "too small" or "too large" would
    // let it through.
    EXPECT_EQ(pictures.Get(Tile(), nan, 10, 1.0f, kWhite), nullptr);
    EXPECT_EQ(pictures.Get(Tile(), 10, 1e9f, 1.0f, kWhite), nullptr);
    EXPECT_EQ(page.defined, 0);
}

TEST(SpritePictures, OverTheBudgetOnlyTheLastFramesPicturesStay) {
    PageRecord page;
    SpritePictures pictures(page);
    const SpriteRef tile = Tile();
    // Each about 1.7 MB: well over the budget after a frame of growing sizes.
    std::vector<int> old;
    // Widths differ by whole pixels so that each makes its own picture; a step of 0.1 could find
    // the same one again.
    for (int i = 0; i < 48; ++i) {
        old.push_back(pictures.Get(tile, 600.0f + i, 600, 1.0f, kWhite)->id);
    }
    // This frame used all 48 pictures, so they stay even though they exceed the budget, as the
    // assertion below confirms.
    pictures.EndFrame();
    // Made in the loop at i = 0; asking for it again in the new frame is what saves it from the
    // next EndFrame.
    const int kept = pictures.Get(tile, 600, 600, 1.0f, kWhite)->id;
    const int fresh = pictures.Get(tile, 500, 500, 1.0f, kWhite)->id;
    ASSERT_GT(pictures.bytes(), SpritePictures::kBudgetBytes);
    pictures.EndFrame();
    EXPECT_EQ(pictures.size(), 2u);
    EXPECT_EQ(page.held.size(), 2u);
    EXPECT_TRUE(page.held.contains(kept));
    EXPECT_TRUE(page.held.contains(fresh));
    EXPECT_LE(pictures.bytes(), SpritePictures::kBudgetBytes);
    // Clearing must also tell the page to forget each id, or its pictures would stay behind.
    pictures.Clear();
    EXPECT_TRUE(page.held.empty());
    EXPECT_EQ(pictures.bytes(), 0u);
}

}  // namespace
}  // namespace engine::web
