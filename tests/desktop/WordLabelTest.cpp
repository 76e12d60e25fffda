// The word labels as the desktop draws them: every word of the lists fits its slot with room to
// spare, and a found word reads as found without its colour.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/AutomationScene.h"
#include "content/Config.h"
#include "platform/engine/FrontEnd.h"
#include "platform/sdl/Offscreen.h"
#include "services/Look.h"
#include "tests/desktop/PixelMeasures.h"
#include "tests/gameplay/GameSceneFixture.h"

namespace wordloop::desktop_test {
namespace {

using engine::DrawCommand;
using engine::Rgba8;
using engine::sdl::OffscreenCanvas;
using engine::sdl::RenderedFrame;
using testing::Dir;
using testing::OneMoveCatRows;

// Joins the six lists in order of length and removes no duplicates, so the total counted below is
// one of entries. Each list function is called twice, for the begin and for the end, which only
// works while it returns a reference to one lasting container.
std::vector<std::string> AllWords() {
    std::vector<std::string> all;
    for (const auto list : {&Config::len3List, &Config::len4List, &Config::len5List,
                            &Config::len6List, &Config::len7List, &Config::len8List}) {
        all.insert(all.end(), list().begin(), list().end());
    }
    return all;
}

class WordLabelTest : public testing::GameSceneFixture {
  protected:
    // CAT on label 1, found by one shift of row 0 to the right; DOG on label 2, never found.
    void LaunchCatLevel() {
        // The tutorial and the deal are settled before Launch, so that the first level is already
        // set up with them; the frames after it put the labels into the draw list.
        SkipTutorial();
        ForceDeal({"CAT", "DOG"}, OneMoveCatRows());
        Launch();
        h().Frames(2);
    }

    // The draw command of the label now showing `text`.
    DrawCommand LabelCommand(const std::string& text) {
        for (const DrawCommand& c : h().engine().lastDrawList().commands) {
            if (c.kind == DrawCommand::Kind::Text && c.text == text) {
                return c;
            }
        }
        ADD_FAILURE() << "no label shows " << text;
        return {};
    }

    // Draws the last frame's commands again at any size, without running the game on. After an
    // error the caller gets a default frame, so the width is checked before any pixel is read.
    RenderedFrame Render(int w, int hgt) {
        std::string error;
        auto picture = engine::sdl::RenderOffscreen(h().engine().lastDrawList(), w, hgt, error);
        if (!picture) {
            ADD_FAILURE() << error;
            return {};
        }
        return *picture;
    }
};

// The canvas at full size, the desktop's usual window, and a small one: every text size rounds
// differently.
struct Screen {
    int w;
    int h;
};
// Against the full canvas the scales are 1, about 0.71 and about 0.36. The order matters: the
// contrast test picks the first two by index.
constexpr Screen kScreens[] = {{1080, 1920}, {765, 1360}, {390, 693}};

// Takes the real command of CAT's label as a template, puts every word into it in turn and
// measures three variants: not found, found, and with no limit on the width. Nothing is drawn,
// which keeps thousands of words at three screens and two text sizes affordable.
TEST_F(WordLabelTest, EveryWordFitsItsSlotInsideTheMarginFoundOrNot) {
    LaunchCatLevel();
    // The text size is set through static calls, not on this fixture, so it is cleared here and
    // again at the end to keep it from other tests.
    Look::Forget();
    // At every text size the labels grow to, 150 % the largest.
    for (const int32_t textSize : {100, 150}) {
        SCOPED_TRACE("text size " + std::to_string(textSize));
        Look::SetTextSizePercent(textSize);
        // LabelCommand reads the last frame, which would still hold the old text size without this
        // one.
        h().Frames(1);
        const DrawCommand unfound = LabelCommand("CAT");
        ASSERT_GT(unfound.fitMargin, 0.0f) << "word labels keep a margin from their slot's ends";
        // Only the outline is set, as the game sets it on a found word. The colour stays grey,
        // since it has no part in the measuring.
        DrawCommand found = unfound;
        found.outlineColor = engine::Color::From(Main::kWordFoundOutline);
        found.outlineWidth = Main::kWordFoundOutlineWidth;
        ASSERT_LT(found.outlineWidth, found.fitMargin) << "the outline lies inside the margin";

        const std::vector<std::string> words = AllWords();
        // Guards against a list that comes back short, which would let the test pass on fewer
        // words. Whoever changes the word lists must change this number too.
        ASSERT_EQ(words.size(), 3016u);
        for (const Screen& screen : kScreens) {
            SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h));
            std::string error;
            const auto canvas = OffscreenCanvas::Open(screen.w, screen.h, error);
            ASSERT_NE(canvas, nullptr) << error;
            const float scale =
                engine::CanvasFit::For(static_cast<float>(screen.w), static_cast<float>(screen.h))
                    .scale;
            // The command's margin is in canvas units while the measurements are in pixels.
            const float margin = unfound.fitMargin * scale;
            std::vector<std::string> faults;
            std::vector<std::string> shrunk;
            int fullSize = 0;
            for (const std::string& word : words) {
                DrawCommand plain = unfound;
                plain.text = word;
                DrawCommand outlined = found;
                outlined.text = word;
                DrawCommand unbounded = plain;
                unbounded.size.x = 100000.0f;  // the word at its full size, nothing to fit
                const auto p = canvas->MeasureText(plain);
                const auto o = canvas->MeasureText(outlined);
                const auto u = canvas->MeasureText(unbounded);
                // Each measurement may come back empty, and all three are read below.
                ASSERT_TRUE(p && o && u) << word;
                fullSize = u->pixelSize;
                // What the slot leaves for letters with a margin at both ends: a box 200 px wide
                // with a margin of 10 px has room for 180.
                const float room = p->boxRight - p->boxLeft - 2 * margin;
                const auto fault = [&](const std::string& what) {
                    faults.push_back(word + ": " + what);
                };
                // The same three rules hold for both variants. `left` and `right` bound the
                // letters alone; `outerLeft` and `outerRight` take in the outline.
                for (const auto* e : {&*p, &*o}) {
                    if (e->right - e->left > room) {
                        fault("letters " + std::to_string(e->right - e->left) + " px wide, room " +
                              std::to_string(room));
                    }
                    // Placed on whole pixels: half a pixel either way.
                    if (e->left < e->boxLeft + margin - 1 || e->right > e->boxRight - margin + 1) {
                        fault("letters reach into the margin");
                    }
                    // Meeting the end exactly already counts as touching.
                    if (e->outerLeft <= e->boxLeft || e->outerRight >= e->boxRight) {
                        fault("the outline touches the slot's end");
                    }
                }
                // A word must not change size at the moment it is found, so the outline may not
                // cost the letters any room.
                if (o->pixelSize != p->pixelSize) {
                    fault("found at " + std::to_string(o->pixelSize) + " px, not found at " +
                          std::to_string(p->pixelSize));
                }
                // Shrinking is for words that need it: one whose full-size width is within the
                // room has to keep the full size.
                if (u->right - u->left <= room && p->pixelSize != u->pixelSize) {
                    fault("fits at full size but drawn smaller");
                }
                if (p->pixelSize < u->pixelSize) {
                    shrunk.push_back(word + " " + std::to_string(p->pixelSize));
                }
            }
            // The streamed message is evaluated only when the check fails, so `front()` is never
            // called on an empty vector.
            EXPECT_TRUE(faults.empty()) << faults.size() << " faults, first: " << faults.front();
            std::string list;
            for (const std::string& s : shrunk) {
                list += (list.empty() ? "" : ", ") + s;
            }
            // A report for people, not a check: it names the shrunken words with their sizes, and
            // passing runs print it too.
            std::printf(
                "[ label fit ] %d %%, %dx%d: letters at %d px, margin %.1f px; %zu of %zu words "
                "drawn "
                "smaller to fit: %s\n",
                textSize, screen.w, screen.h, fullSize, margin, shrunk.size(), words.size(),
                list.c_str());
        }
    }
    Look::Forget();
}

// Follows label 1 through not found, found and broken again, so that each mark is seen to appear
// and to go. Label 2 stays unfound throughout and shows that the marks belong to one word only.
TEST_F(WordLabelTest, AFoundWordCarriesAnOutlineAndACheckMarkOnlyWhileFound) {
    LaunchCatLevel();
    engine::SceneObject& check1 = *automation::FindInScene(h().engine(), "Word1Check");
    engine::SceneObject& check2 = *automation::FindInScene(h().engine(), "Word2Check");
    EXPECT_FALSE(check1.shown());
    EXPECT_EQ(Label(1).outlineWidth, 0.0f);

    Drag(0, 0, Dir::Right);  // CAT reads along row 0
    EXPECT_TRUE(check1.shown());
    EXPECT_FALSE(check2.shown());
    EXPECT_EQ(Label(1).color, engine::Color::From(Main::kWordGreen)) << "the design's green stays";
    EXPECT_GT(Label(1).outlineWidth, 0.0f);
    EXPECT_EQ(Label(1).outlineColor, engine::Color::From(Main::kWordFoundOutline));
    EXPECT_EQ(Label(2).outlineWidth, 0.0f);

    Drag(0, 0, Dir::Left);  // broken again
    EXPECT_FALSE(check1.shown());
    EXPECT_EQ(Label(1).outlineWidth, 0.0f);
    EXPECT_EQ(Label(1).color, engine::Color::From(Main::kWordGrey));
}

// From pixels: the outline stands out from the slot, the green letters from the outline, the
// found label is no lighter in grey than the same word unfound, and the check mark is there.
TEST_F(WordLabelTest, AFoundLabelReadsWithoutColour) {
    LaunchCatLevel();
    for (const Screen& screen : {kScreens[0], kScreens[1]}) {
        SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h));
        // The first screen leaves CAT found. The second pass has to shift the row back, or its
        // `before` picture would already show the outline.
        if (Label(1).outlineWidth > 0.0f) {
            Drag(0, 0, Dir::Left);
        }
        const RenderedFrame before = Render(screen.w, screen.h);
        Drag(0, 0, Dir::Right);
        const RenderedFrame after = Render(screen.w, screen.h);
        ASSERT_EQ(before.width, screen.w);
        ASSERT_EQ(after.width, screen.w);
        // Boxes are in pixels of the picture size passed in and exclude x1 and y1, as the loops
        // below do.
        const Box label = PixelsOf(Object("Word1"), screen.w, screen.h);
        const Box badge = PixelsOf(Object("Word1Check"), screen.w, screen.h);

        // The slot behind the letters: what most of the label's box shows before.
        std::vector<Rgba8> all;
        for (int y = label.y0; y < label.y1; ++y) {
            for (int x = label.x0; x < label.x1; ++x) {
                all.push_back(before.At(x, y));
            }
        }
        // The median ignores the letters as long as they cover less than half of the box, where a
        // mean would be pulled towards their grey.
        const Rgba8 slot = Median(all);
        const Rgba8 grey = Main::kWordGrey;
        // Letter cores: grey before; the outline: pixels only the found label covers.
        std::vector<Rgba8> letters;
        std::vector<Rgba8> outline;
        double lumBefore = 0.0;
        double lumAfter = 0.0;
        for (int y = label.y0; y < label.y1; ++y) {
            for (int x = label.x0; x < label.x1; ++x) {
                const Rgba8 b = before.At(x, y);
                const Rgba8 a = after.At(x, y);
                lumBefore += Luminance(b);
                lumAfter += Luminance(a);
                // Each pixel is sorted by its colour before and sampled after, which works because
                // a found word keeps its size and place. Blended edge pixels are left out of both
                // groups: one at 30 from the grey and 20 from the slot, for instance, would only
                // blur the medians.
                if (Distance(b, grey) < 24) {
                    letters.push_back(a);
                } else if (Distance(b, slot) < 12 && Distance(a, slot) > 60) {
                    outline.push_back(a);
                }
            }
        }
        // The medians below need at least one pixel in each group.
        ASSERT_FALSE(letters.empty());
        ASSERT_FALSE(outline.empty());
        const Rgba8 green = Median(letters);
        const Rgba8 ring = Median(outline);
        const int n = (label.x1 - label.x0) * (label.y1 - label.y0);
        lumBefore /= n;
        lumAfter /= n;
        // The badge is dark; inside its middle only the tick is light.
        int badgeDark = 0;
        int badgeLight = 0;
        // A quarter is cut from each side: of a badge 40 px wide, columns 10 to 29 count as the
        // middle.
        const int mx = (badge.x1 - badge.x0) / 4;
        const int my = (badge.y1 - badge.y0) / 4;
        for (int y = badge.y0; y < badge.y1; ++y) {
            for (int x = badge.x0; x < badge.x1; ++x) {
                const double l = Luminance(after.At(x, y));
                // Dark pixels count over the whole box, light ones only in the middle, since what
                // shows around the badge's edge could be light as well.
                badgeDark += l < 0.1 ? 1 : 0;
                const bool middle = x >= badge.x0 + mx && x < badge.x1 - mx && y >= badge.y0 + my &&
                                    y < badge.y1 - my;
                badgeLight += middle && l > 0.8 ? 1 : 0;
            }
        }
        const int badgeArea = (badge.x1 - badge.x0) * (badge.y1 - badge.y0);

        std::printf(
            "[ contrast ] %dx%d: slot %s, found letters %s, outline %s: letters on slot "
            "%.2f:1, outline on slot %.2f:1, letters on outline %.2f:1; mean label "
            "luminance %.3f found, %.3f not found; check mark %d dark and %d white of "
            "%d px\n",
            screen.w, screen.h, Hex(slot).c_str(), Hex(green).c_str(), Hex(ring).c_str(),
            Contrast(green, slot), Contrast(ring, slot), Contrast(green, ring), lumAfter, lumBefore,
            badgeDark, badgeLight, badgeArea);
        EXPECT_LT(Distance(green, Main::kWordGreen), 12) << "the letters keep the design's green";
        EXPECT_GE(Contrast(ring, slot), 3.0);
        EXPECT_GE(Contrast(green, ring), 3.0);
        // Both means run over the whole label box, so the outline's pixels weigh in along with the
        // letters' change of colour.
        EXPECT_LE(lumAfter, lumBefore) << "in grey a found label must not read lighter";
        // For a badge of 40 by 40 px, 1600 in all, this asks for more than 400 dark pixels, and
        // the next check for more than 40 light ones.
        EXPECT_GT(badgeDark, badgeArea / 4) << "the check mark's dark badge";
        EXPECT_GT(badgeLight, badgeArea / 40) << "the check mark's white tick";
    }
}

}  // namespace
}  // namespace wordloop::desktop_test
