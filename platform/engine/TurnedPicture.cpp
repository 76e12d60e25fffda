#include "platform/engine/TurnedPicture.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

// Fixed point with 16 fraction bits: the texel a pixel lands on and how far into it.
constexpr int kShift = 16;
constexpr double kOne = 1 << kShift;

// The four channels of a word spread into 16-bit lanes of one 64-bit word, so that one
// multiplication weighs them all: lanes hold at most 255 × 256.
uint64_t Spread(uint32_t p) {
    return (p & 0x00FF00FFu) | (static_cast<uint64_t>(p & 0xFF00FF00u) << 24);
}

uint32_t Gather(uint64_t lanes) {
    const uint64_t r = (lanes >> 8) & 0x00FF00FF00FF00FFull;
    return static_cast<uint32_t>(r & 0x00FF00FFu) | static_cast<uint32_t>((r >> 24) & 0xFF00FF00u);
}

// The four texels from `t` (a row `w` long), weighed by how far (out of 256) the point is
// across and down: weights that sum to 256.
uint32_t Mix(const uint32_t* t, std::size_t w, uint32_t fu, uint32_t fv) {
    const uint32_t w11 = (fu * fv) >> 8;
    const uint32_t w01 = fu - w11;
    const uint32_t w10 = fv - w11;
    const uint32_t w00 = 256 - fu - fv + w11;
    return Gather(Spread(t[0]) * w00 + Spread(t[1]) * w01 + Spread(t[w]) * w10 +
                  Spread(t[w + 1]) * w11);
}

// The columns [first, end) of a row of `n` where a + column × d stays in [0, limit): the
// pixels whose texels are all on the picture, found once a row instead of at every pixel.
std::pair<int, int> Within(int64_t a, int64_t d, int64_t limit, int n) {
    const auto floorDiv = [](int64_t p, int64_t q) {  // q > 0
        return p >= 0 ? p / q : -((-p + q - 1) / q);
    };
    const auto ceilDiv = [&floorDiv](int64_t p, int64_t q) { return -floorDiv(-p, q); };
    int64_t first = 0;
    int64_t end = n;
    if (d == 0) {
        if (a < 0 || a >= limit) {
            end = 0;
        }
    } else if (d > 0) {
        first = ceilDiv(-a, d);
        end = ceilDiv(limit - a, d);
    } else {
        first = floorDiv(a - limit, -d) + 1;
        end = floorDiv(a, -d) + 1;
    }
    return {static_cast<int>(std::clamp<int64_t>(first, 0, n)),
            static_cast<int>(std::clamp<int64_t>(end, 0, n))};
}

}  // namespace

TurnedPicture::TurnedPicture(std::vector<uint32_t> pixels, int width, int height)
    : pixels_(std::move(pixels)), width_(std::max(0, width)), height_(std::max(0, height)) {
    if (pixels_.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {
        throw std::invalid_argument("a turned picture needs width × height pixels");
    }
}

uint32_t TurnedPicture::At(int column, int row) const {
    if (column < 0 || row < 0 || column >= width_ || row >= height_) {
        throw std::out_of_range("a texel off the picture");
    }
    return pixels_[static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(column)];
}

ScreenRect TurnedPicture::Box(float x, float y, float pivotX, float pivotY,
                              float angleDegrees) const {
    if (width_ == 0 || height_ == 0) {
        return {};
    }
    return Covered(x, y, static_cast<float>(width_), static_cast<float>(height_), x + pivotX,
                   y + pivotY, angleDegrees, 0.0f);
}

void TurnedPicture::Draw(float x, float y, float pivotX, float pivotY, float angleDegrees,
                         const ScreenRect& box, uint32_t* out, int pitch) const {
    if (box.Empty()) {
        return;
    }
    const double a = angleDegrees * std::numbers::pi / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double px = x + pivotX;
    const double py = y + pivotY;
    // Back from the screen to the picture: turned the other way about the pivot, in texels
    // whose centres sit at whole numbers.
    const double du = c * kOne;
    const double dv = -s * kOne;
    const auto duFixed = static_cast<int64_t>(std::llround(du));
    const auto dvFixed = static_cast<int64_t>(std::llround(dv));
    // A pixel mixes texels (i, j) to (i + 1, j + 1): i and j must keep one texel short of
    // the far edges.
    const int64_t uLimit = static_cast<int64_t>(std::max(0, width_ - 1)) << kShift;
    const int64_t vLimit = static_cast<int64_t>(std::max(0, height_ - 1)) << kShift;
    const auto w = static_cast<std::size_t>(width_);
    for (int row = 0; row < box.h; ++row) {
        uint32_t* line = out + static_cast<std::ptrdiff_t>(row) * pitch;
        std::fill(line, line + box.w, 0u);
        const double sy = box.y + row + 0.5 - py;
        const double sx = box.x + 0.5 - px;
        const double u = px + sx * c + sy * s - x - 0.5;
        const double v = py - sx * s + sy * c - y - 0.5;
        const auto uf = static_cast<int64_t>(std::llround(u * kOne));
        const auto vf = static_cast<int64_t>(std::llround(v * kOne));
        const auto [uFirst, uEnd] = Within(uf, duFixed, uLimit, box.w);
        const auto [vFirst, vEnd] = Within(vf, dvFixed, vLimit, box.w);
        const int first = std::max(uFirst, vFirst);
        const int end = std::min(uEnd, vEnd);
        if (first >= end) {
            continue;
        }
        int64_t ui = uf + first * duFixed;
        int64_t vi = vf + first * dvFixed;
        for (int col = first; col < end; ++col, ui += duFixed, vi += dvFixed) {
            const auto i = static_cast<std::size_t>(ui >> kShift);
            const auto j = static_cast<std::size_t>(vi >> kShift);
            const auto fu = static_cast<uint32_t>((ui >> (kShift - 8)) & 0xFF);
            const auto fv = static_cast<uint32_t>((vi >> (kShift - 8)) & 0xFF);
            const uint32_t* t = pixels_.data() + j * w + i;
            line[col] = Mix(t, w, fu, fv);
        }
    }
}

}  // namespace engine
