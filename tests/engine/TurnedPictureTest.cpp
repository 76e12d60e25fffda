/*
 * Checks how a picture is drawn when turned about a point, using gradients whose colours tell
 * which texel a pixel came from. Gradient builds the picture, and Turn asks it for its box and
 * draws into a buffer of just that size. The tests then compare the pixels with texels, or with a
 * mix worked out separately in doubles. The box has to be known before drawing, since it gives
 * both the buffer's size and its row stride.
 */
#include "platform/engine/TurnedPicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

// Texels that tell their place: column in one channel, row in another, opaque.
TurnedPicture Gradient(int w, int h) {
    // Row by row, so texel (col, row) sits at row * w + col. With w = 4 the columns get 0, 85, 170
    // and 255. Both sides must be at least 2, because w - 1 and h - 1 are divisors.
    std::vector<uint32_t> pixels;
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            pixels.push_back(0xFF000000u | static_cast<uint32_t>(row * 255 / (h - 1)) << 8 |
                             static_cast<uint32_t>(col * 255 / (w - 1)));
        }
    }
    return {std::move(pixels), w, h};
}

struct Turned {
    ScreenRect box;
    std::vector<uint32_t> pixels;
    // Takes screen coordinates and subtracts the box's corner. An index past the buffer throws,
    // but an x beyond the row's end would read the next row, so callers stay inside the box.
    uint32_t At(int x, int y) const {
        return pixels.at(static_cast<std::size_t>((y - box.y) * box.w + (x - box.x)));
    }
};

Turned Turn(const TurnedPicture& p, float x, float y, float angle) {
    // The pivot is the picture's centre, measured from its own top left corner and not from the
    // screen's.
    const float px = p.width() / 2.0f;
    const float py = p.height() / 2.0f;
    Turned t;
    t.box = p.Box(x, y, px, py, angle);
    // The filler shows up pixels that Draw leaves alone: it has to write 0 where the picture does
    // not reach, not skip the pixel.
    t.pixels.assign(static_cast<std::size_t>(t.box.w * t.box.h), 0xDEADBEEFu);
    p.Draw(x, y, px, py, angle, t.box, t.pixels.data(), t.box.w);
    return t;
}

bool Close(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8) {
        // The casts to int come before the subtraction, so a smaller first channel gives a
        // negative difference and not a huge unsigned one.
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) -
                     static_cast<int>((b >> shift) & 0xFF)) > 1) {
            return false;
        }
    }
    return true;
}

TEST(TurnedPictureTest, QuarterTurnPutsEachTexelWhereTurningTakesIt) {
    const TurnedPicture p = Gradient(4, 4);
    // About the centre (12, 22), clockwise on screen (y down): the left column becomes the
    // top row, texel (col, row) lands on pixel (13 - row, 20 + col).
    const Turned t = Turn(p, 10.0f, 20.0f, 90.0f);
    // The last column and row are left out because their centres fall exactly on the far edge of
    // the drawn range. As an example, texel (1, 2) is expected on pixel (11, 21).
    for (int col = 0; col + 1 < p.width(); ++col) {
        for (int row = 0; row + 1 < p.height(); ++row) {
            EXPECT_PRED2(Close, t.At(13 - row, 20 + col), p.At(col, row)) << col << ", " << row;
        }
    }
}

// Each pixel against the same mix worked out in floating point at that pixel alone: the
// row-at-a-time stepping must neither leave out nor add pixels, nor drift.
TEST(TurnedPictureTest, EveryPixelMatchesTheMixAtItsCentre) {
    const TurnedPicture p = Gradient(37, 29);
    for (const float angle : {-15.0f, -0.9f, 0.35f, 7.3f, 45.0f, 135.0f, 180.0f, 271.0f}) {
        for (const float x : {0.0f, 3.25f, -7.6f}) {
            const Turned t = Turn(p, x, 5.5f, angle);
            const ScreenRect touched = Touched(x, 5.5f, 37, 29, x + 18.5f, 5.5f + 14.5f, angle);
            // The union equals the touched rectangle only if the box lies wholly inside it.
            EXPECT_EQ(t.box.Union(touched), touched) << angle;
            const double a = angle * std::numbers::pi / 180.0;
            for (int py = t.box.y; py < t.box.y + t.box.h; ++py) {
                for (int px = t.box.x; px < t.box.x + t.box.w; ++px) {
                    // Turns the pixel's centre back by the angle about the pivot. The final - 0.5
                    // puts texel centres on whole numbers, so u = 3 means exactly column 3.
                    const double sx = px + 0.5 - (x + 18.5);
                    const double sy = py + 0.5 - (5.5 + 14.5);
                    const double u = 18.5 + sx * std::cos(a) + sy * std::sin(a) - 0.5;
                    const double v = 14.5 - sx * std::sin(a) + sy * std::cos(a) - 0.5;
                    const uint32_t got = t.At(px, py);
                    constexpr double kEdge = 0.01;  // fixed point may fall either side
                    const bool in = u >= 0 && v >= 0 && u < 36 && v < 28;
                    const bool nearEdge = std::abs(u) < kEdge || std::abs(v) < kEdge ||
                                          std::abs(u - 36) < kEdge || std::abs(v - 28) < kEdge;
                    if (nearEdge) {
                        continue;
                    }
                    if (!in) {
                        EXPECT_EQ(got, 0u) << angle << " at " << px << ", " << py;
                        continue;
                    }
                    // Channels: the column and row, linear in the texel coordinates.
                    EXPECT_NEAR(static_cast<int>(got & 0xFF), u * 255 / 36, 2.0)
                        << angle << " at " << px << ", " << py;
                    EXPECT_NEAR(static_cast<int>((got >> 8) & 0xFF), v * 255 / 28, 2.0)
                        << angle << " at " << px << ", " << py;
                    EXPECT_EQ(got >> 24, 0xFFu);
                }
            }
        }
    }
}

TEST(TurnedPictureTest, PixelsThatDoNotFitThePictureAreRefused) {
    EXPECT_THROW(TurnedPicture(std::vector<uint32_t>(5), 2, 3), std::invalid_argument);
    const TurnedPicture p = Gradient(2, 2);
    // Column 2 of row 0 would be index 2 in the four pixels, so a check on the index alone would
    // let it through.
    EXPECT_THROW((void)p.At(2, 0), std::out_of_range);
    const TurnedPicture empty({}, 0, 0);
    EXPECT_TRUE(empty.Box(0, 0, 0, 0, 30.0f).Empty());
}

}  // namespace
}  // namespace engine
