#include "app/Sounds.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <utility>

#include "app/SoundVoices.h"

namespace wordloop::sounds {
namespace {

constexpr int kEffectRate = 44100;

// Band-passed noise sweeping upward under a quick swell: air moving past, not a beep.
engine::SoundRef MakeSlide() {
    constexpr double kSeconds = 0.22;
    Mix mix(kSeconds, kEffectRate, false);
    uint32_t seed = 0x2545F491u;
    double low = 0.0;
    double band = 0.0;
    const auto n = static_cast<std::size_t>(kSeconds * kEffectRate);
    float* out = mix.Span(0, n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kEffectRate;
        const double u = t / kSeconds;
        seed = seed * 1664525u + 1013904223u;
        const double noise = static_cast<double>(seed >> 8) / (1u << 24) * 2.0 - 1.0;
        // A state-variable filter whose centre glides from 450 Hz to 2.2 kHz.
        const double centre = 450.0 * std::pow(2200.0 / 450.0, u);
        const double f = 2.0 * std::sin(std::numbers::pi * centre / kEffectRate);
        const double q = 0.9;
        const double high = noise - low - q * band;
        band += f * high;
        low += f * band;
        const double env = Smooth(u / 0.25) * std::pow(1.0 - u, 2.0);
        out[i] += static_cast<float>(band * env);
    }
    return Clip("slide", kEffectRate, mix.Take(0.32f));
}

// C major climbing to the octave and a sparkle on top.
engine::SoundRef MakeWin() {
    Mix mix(2.0, kEffectRate, false);
    const Partials glass{{{1.0, 1.0, 0.42}, {2.0, 0.35, 0.2}, {3.0, 0.12, 0.1}}};
    const std::array<std::pair<double, int>, 6> notes{
        {{0.00, C5}, {0.08, E5}, {0.16, G5}, {0.26, C6}, {0.40, E6}, {0.40, G6}}};
    for (const auto& [at, note] : notes) {
        Bell(mix, at, Note(note), note >= E6 ? 0.45 : 0.8, glass);
    }
    return Clip("win", kEffectRate, mix.Take(0.5f));
}

// A soft fifth, quick and quieter than the win, so several in a level do not tire.
engine::SoundRef MakeFound() {
    Mix mix(0.8, kEffectRate, false);
    const Partials glass{{{1.0, 1.0, 0.3}, {2.0, 0.3, 0.15}, {3.0, 0.08, 0.08}}};
    Bell(mix, 0.00, Note(E5), 0.7, glass);
    Bell(mix, 0.07, Note(E5 + 7), 0.6, glass);  // a fifth above
    return Clip("found", kEffectRate, mix.Take(0.35f));
}

}  // namespace

engine::SoundRef Found() {
    static const engine::SoundRef c = MakeFound();
    return c;
}

engine::SoundRef Slide() {
    static const engine::SoundRef c = MakeSlide();
    return c;
}

engine::SoundRef Win() {
    static const engine::SoundRef c = MakeWin();
    return c;
}

}  // namespace wordloop::sounds
