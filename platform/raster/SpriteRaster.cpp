#include "platform/raster/SpriteRaster.h"

#include <algorithm>
#include <optional>
#include <array>
#include <cmath>
#include <stdexcept>

namespace engine::raster {
namespace {

// Images larger than this on a side are refused (a runaway size would exhaust memory).
constexpr float kMaxSide = 8192.0f;
// Transparent border kept around every shape so the edge's antialiasing and a rotated quad's
// outline stay inside the texture.
constexpr float kMargin = 2.0f;

struct P {
    float x;
    float y;
};

float Len(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Signed distance (pixels, negative inside) to a box of half extents (hx, hy) with corners
// rounded by r, centred at the origin.
float RoundedBox(P p, float hx, float hy, float r) {
    const float qx = std::abs(p.x) - hx + r;
    const float qy = std::abs(p.y) - hy + r;
    return Len(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

// A five-pointed star, one point up, outer radius r, inner radius r * rf (y grows upward).
float Star5(P p, float r, float rf) {
    const float k1x = 0.809016994f;
    const float k1y = -0.587785252f;
    const float k2x = -k1x;
    const float k2y = k1y;
    p.x = std::abs(p.x);
    float d1 = std::max(k1x * p.x + k1y * p.y, 0.0f);
    p.x -= 2.0f * d1 * k1x;
    p.y -= 2.0f * d1 * k1y;
    float d2 = std::max(k2x * p.x + k2y * p.y, 0.0f);
    p.x -= 2.0f * d2 * k2x;
    p.y -= 2.0f * d2 * k2y;
    p.x = std::abs(p.x);
    p.y -= r;
    const float bax = rf * -k1y;
    const float bay = rf * k1x - 1.0f;
    const float h = std::clamp((p.x * bax + p.y * bay) / (bax * bax + bay * bay), 0.0f, r);
    const float dx = p.x - bax * h;
    const float dy = p.y - bay * h;
    const float s = p.y * bax - p.x * bay;
    return Len(dx, dy) * (s < 0.0f ? -1.0f : 1.0f);
}

float Segment(P p, P a, P b) {
    const float pax = p.x - a.x;
    const float pay = p.y - a.y;
    const float bax = b.x - a.x;
    const float bay = b.y - a.y;
    const float h = std::clamp((pax * bax + pay * bay) / (bax * bax + bay * bay), 0.0f, 1.0f);
    return Len(pax - bax * h, pay - bay * h);
}

// The distance field of one shape filling a box of half extents (hx, hy) centred at the origin,
// y growing downward.
class Shape {
  public:
    Shape(const Sprite& s, float hx, float hy, float ppu) : kind_(s.shape), hx_(hx), hy_(hy) {
        const float shortHalf = std::min(hx, hy);
        switch (kind_) {
            case SpriteShape::Rect:
                r_ = 0.0f;
                break;
            case SpriteShape::RoundedRect:
                r_ = std::clamp(s.cornerRadius * ppu, 0.0f, shortHalf);
                break;
            case SpriteShape::Pill:
                r_ = shortHalf;
                break;
            case SpriteShape::Circle:
                r_ = shortHalf;
                break;
            case SpriteShape::Star: {
                // The star spans 1.809 r from top point to bottom points and 1.902 r across.
                const float r = std::min(hy * 2.0f / 1.809f, hx * 2.0f / 1.902f);
                r_ = r * 0.06f;  // softened points
                starR_ = r - r_;
                starDy_ = r * (1.0f - 0.809017f) / 2.0f;
                break;
            }
            case SpriteShape::Check:
                r_ = shortHalf * 0.13f;  // half the stroke
                break;
        }
    }

    // For a row at `py`, the half-width of the run of points at least `depth` inside the shape,
    // or nothing when the row has none (or the shape is not a box, whose runs are not worked
    // out). The points of {d <= -depth} of a rounded box make the box shrunk by `depth` with
    // its corners' radius less `depth` (square once that is gone).
    std::optional<float> InteriorHalfWidth(float py, float depth) const {
        if (kind_ != SpriteShape::Rect && kind_ != SpriteShape::RoundedRect &&
            kind_ != SpriteShape::Pill) {
            return std::nullopt;
        }
        const float hx = hx_ - depth;
        const float hy = hy_ - depth;
        const float r = std::max(r_ - depth, 0.0f);
        const float ay = std::abs(py);
        if (hx <= 0.0f || hy <= 0.0f || ay > hy) {
            return std::nullopt;
        }
        const float straight = hy - r;
        if (ay <= straight) {
            return hx;
        }
        const float dy = ay - straight;
        return hx - r + std::sqrt(std::max(0.0f, r * r - dy * dy));
    }

    float Distance(P p) const {
        switch (kind_) {
            case SpriteShape::Rect:
            case SpriteShape::RoundedRect:
            case SpriteShape::Pill:
                return RoundedBox(p, hx_, hy_, r_);
            case SpriteShape::Circle:
                return Len(p.x, p.y) - r_;
            case SpriteShape::Star:
                return Star5({p.x, -(p.y - starDy_)}, starR_, 0.5f) - r_;
            case SpriteShape::Check: {
                const float s = std::min(hx_, hy_) * 2.0f;
                const auto at = [&](float u, float v) { return P{(u - 0.5f) * s, (v - 0.5f) * s}; };
                const P a = at(0.17f, 0.53f);
                const P b = at(0.41f, 0.76f);
                const P c = at(0.84f, 0.27f);
                return std::min(Segment(p, a, b), Segment(p, b, c)) - r_;
            }
        }
        return 1e9f;
    }

  private:
    SpriteShape kind_;
    float hx_;
    float hy_;
    float r_ = 0.0f;
    float starR_ = 0.0f;
    float starDy_ = 0.0f;
};

// Area coverage of a pixel by the inside of an edge at signed distance d (pixels).
float Coverage(float d) {
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

float Smoothstep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

struct Rgba {
    float r, g, b, a;
};

Rgba ToRgba(Rgba8 c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

// Straight-alpha "over": `src` with extra coverage `k` on top of `dst`.
void Over(Rgba& dst, const Rgba& src, float k) {
    const float sa = src.a * k;
    if (sa <= 0.0f) {
        return;
    }
    const float oa = sa + dst.a * (1.0f - sa);
    const float w = dst.a * (1.0f - sa);
    dst.r = (src.r * sa + dst.r * w) / oa;
    dst.g = (src.g * sa + dst.g * w) / oa;
    dst.b = (src.b * sa + dst.b * w) / oa;
    dst.a = oa;
}

// Rounds half away from zero, as std::lround does, without a library call for each of a
// pixel's four channels: s - floor(s) is exact for 0 <= s <= 255.
uint8_t To8(float v) {
    const float s = std::clamp(v, 0.0f, 1.0f) * 255.0f;
    const int i = static_cast<int>(s);
    return static_cast<uint8_t>(s - static_cast<float>(i) >= 0.5f ? i + 1 : i);
}

// Paints a sprite's image one row at a time, from the measures worked out once for the image.
class Painter {
  public:
    Painter(const Sprite& s, const SpriteImage& img, float ppu, bool hasShadow, float shadowOffset,
            float blur)
        : cx_(img.boxLeft + img.boxWidth / 2.0f),
          cy_(img.boxTop + img.boxHeight / 2.0f),
          // The shape itself: the box less the inset, never less than a pixel.
          inset_(std::isfinite(s.inset) ? std::max(0.0f, s.inset * ppu) : 0.0f),
          hx_(std::max(0.5f, img.boxWidth / 2.0f - inset_)),
          hy_(std::max(0.5f, img.boxHeight / 2.0f - inset_)),
          shape_(s, hx_, hy_, ppu),
          width_(img.width),
          hasShadow_(hasShadow),
          shadowOffset_(shadowOffset),
          blur_(blur),
          // Shadow shows nowhere this far outside the shape: its distance field moves by at
          // most the offset, and a pixel of slack covers rounding.
          shadowReach_(blur / 2.0f + shadowOffset + 1.0f),
          top_(ToRgba(s.top)),
          bottom_(ToRgba(s.bottom)),
          shadow_(ToRgba(s.shadow)),
          border_(ToRgba(s.border)),
          inner_(ToRgba(s.innerBorder)),
          borderWidth_(s.border.a > 0 ? std::max(0.0f, s.borderWidth * ppu) : 0.0f),
          innerWidth_(s.innerBorder.a > 0 ? std::max(0.0f, s.innerBorderWidth * ppu) : 0.0f),
          innerInset_(std::max(0.0f, s.innerInset * ppu)) {}

    // With `runs`, the pixels deep inside the shape, which all take the row's fill alike, are
    // worked out once for the row and copied: most of a large button is such pixels.
    void PaintRow(int y, uint8_t* row, bool runs) const {
        const float py = static_cast<float>(y) + 0.5f - cy_;
        const float t = std::clamp((py + hy_) / (2.0f * hy_), 0.0f, 1.0f);
        const Rgba fill{top_.r + (bottom_.r - top_.r) * t, top_.g + (bottom_.g - top_.g) * t,
                        top_.b + (bottom_.b - top_.b) * t, top_.a + (bottom_.a - top_.a) * t};
        int runStart = width_;
        int runEnd = width_;
        uint8_t inside[4] = {};
        if (runs) {
            if (const std::optional<float> half = shape_.InteriorHalfWidth(py, InteriorDepth(fill))) {
                runStart = std::max(0, static_cast<int>(std::ceil(cx_ - *half - 0.5f)));
                runEnd = std::min(width_, static_cast<int>(std::floor(cx_ + *half - 0.5f)) + 1);
                // Deep inside: full cover, no border or inner border, and the shadow (only
                // under a fill that lets it through) at its full strength.
                Rgba out{fill.r, fill.g, fill.b, 0.0f};
                if (hasShadow_ && fill.a < 1.0f) {
                    Over(out, shadow_, 1.0f);
                }
                Over(out, fill, 1.0f);
                inside[0] = To8(out.r);
                inside[1] = To8(out.g);
                inside[2] = To8(out.b);
                inside[3] = To8(out.a);
            }
        }
        for (int x = 0; x < width_; ++x) {
            if (x == runStart) {
                for (; x < runEnd; ++x) {
                    std::copy(inside, inside + 4, row + static_cast<std::size_t>(x) * 4);
                }
                if (x >= width_) {
                    break;
                }
            }
            const P p{static_cast<float>(x) + 0.5f - cx_, py};
            const float d = shape_.Distance(p);
            const float cover = Coverage(d);
            // Transparent pixels keep the fill's colour, so filtering never darkens the edge.
            Rgba out{fill.r, fill.g, fill.b, 0.0f};
            // Under a wholly covering opaque fill the shadow cannot show: "over" with full
            // opacity gives the fill exactly, whatever lies under it.
            const bool hidden = cover >= 1.0f && fill.a >= 1.0f;
            if (hasShadow_ && !hidden && d < shadowReach_) {
                const float ds = shape_.Distance({p.x, p.y - shadowOffset_});
                Over(out, shadow_, 1.0f - Smoothstep(-blur_ / 2.0f, blur_ / 2.0f, ds));
            }
            if (cover > 0.0f) {
                Over(out, fill, cover);
                if (borderWidth_ > 0.0f) {
                    Over(out, border_, cover - Coverage(d + borderWidth_));
                }
                if (innerWidth_ > 0.0f) {
                    Over(out, inner_,
                         Coverage(d + innerInset_) - Coverage(d + innerInset_ + innerWidth_));
                }
            }
            uint8_t* px = row + static_cast<std::size_t>(x) * 4;
            px[0] = To8(out.r);
            px[1] = To8(out.g);
            px[2] = To8(out.b);
            px[3] = To8(out.a);
        }
    }

  private:
    // How far inside the shape a pixel must lie for every layer over it to be the plain fill's,
    // with a pixel to spare for rounding.
    float InteriorDepth(const Rgba& fill) const {
        float depth = 0.5f + borderWidth_;
        if (innerWidth_ > 0.0f) {
            depth = std::max(depth, 0.5f + innerInset_ + innerWidth_);
        }
        if (hasShadow_ && fill.a < 1.0f) {
            // The shadow's field is the shape's moved by its offset.
            depth = std::max(depth, shadowOffset_ + blur_ / 2.0f + 0.5f);
        }
        return depth + 1.0f;
    }

    float cx_;
    float cy_;
    float inset_;
    float hx_;
    float hy_;
    Shape shape_;
    int width_;
    bool hasShadow_;
    float shadowOffset_;
    float blur_;
    float shadowReach_;
    Rgba top_;
    Rgba bottom_;
    Rgba shadow_;
    Rgba border_;
    Rgba inner_;
    float borderWidth_;
    float innerWidth_;
    float innerInset_;
};

}  // namespace

Rgba8 SpriteImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        throw std::out_of_range("pixel outside the sprite image");
    }
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

namespace {

SpriteImage Rasterize(const Sprite& s, float boxWidth, float boxHeight, float ppu, bool runs) {
    SpriteImage img;
    if (!std::isfinite(boxWidth) || !std::isfinite(boxHeight) || !std::isfinite(ppu) ||
        boxWidth < 0.5f || boxHeight < 0.5f || boxWidth > kMaxSide || boxHeight > kMaxSide) {
        return img;
    }
    ppu = std::max(ppu, 0.0f);
    const bool hasShadow = s.shadowOffset > 0.0f && s.shadow.a > 0;
    const float shadowOffset = hasShadow ? s.shadowOffset * ppu : 0.0f;
    // A soft shadow: its edge fades over about its own offset, like light from above.
    const float blur = hasShadow ? std::max(1.5f, shadowOffset * 1.1f) : 0.0f;

    const float left = kMargin + blur;
    const float top = kMargin + std::max(0.0f, blur - shadowOffset);
    const float right = kMargin + blur;
    const float bottom = kMargin + blur + shadowOffset;
    img.boxLeft = std::ceil(left);
    img.boxTop = std::ceil(top);
    img.boxWidth = boxWidth;
    img.boxHeight = boxHeight;
    img.width = static_cast<int>(std::ceil(img.boxLeft + boxWidth + right));
    img.height = static_cast<int>(std::ceil(img.boxTop + boxHeight + bottom));
    img.rgba.assign(static_cast<std::size_t>(img.width) * img.height * 4, 0);

    const Painter painter(s, img, ppu, hasShadow, shadowOffset, blur);
    for (int y = 0; y < img.height; ++y) {
        painter.PaintRow(y, img.rgba.data() + static_cast<std::size_t>(y) * img.width * 4, runs);
    }
    return img;
}

}  // namespace

SpriteImage RasterizeSprite(const Sprite& s, float boxWidth, float boxHeight, float ppu) {
    return Rasterize(s, boxWidth, boxHeight, ppu, true);
}

namespace testing {
SpriteImage RasterizeEveryPixel(const Sprite& s, float boxWidth, float boxHeight, float ppu) {
    return Rasterize(s, boxWidth, boxHeight, ppu, false);
}
}  // namespace testing

SpriteImage FillGradient(const Sprite& s, int width, int height) {
    SpriteImage img;
    img.width = std::clamp(width, 1, static_cast<int>(kMaxSide));
    img.height = std::clamp(height, 1, static_cast<int>(kMaxSide));
    img.boxWidth = static_cast<float>(img.width);
    img.boxHeight = static_cast<float>(img.height);
    img.rgba.resize(static_cast<std::size_t>(img.width) * img.height * 4);
    for (int y = 0; y < img.height; ++y) {
        const float t =
            img.height > 1 ? static_cast<float>(y) / static_cast<float>(img.height - 1) : 0.0f;
        const auto mix = [t](uint8_t a, uint8_t b) {
            return static_cast<uint8_t>(std::lround(a + (b - a) * t));
        };
        const std::array<uint8_t, 4> row{mix(s.top.r, s.bottom.r), mix(s.top.g, s.bottom.g),
                                         mix(s.top.b, s.bottom.b), mix(s.top.a, s.bottom.a)};
        uint8_t* p = img.rgba.data() + static_cast<std::size_t>(y) * img.width * 4;
        for (int x = 0; x < img.width; ++x, p += 4) {
            std::copy(row.begin(), row.end(), p);
        }
    }
    return img;
}

}  // namespace engine::raster
