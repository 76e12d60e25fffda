#include "app/Sounds.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace wordloop::sounds {
namespace {

constexpr int kRate = 44100;

std::shared_ptr<engine::AudioClip> Tone(const char* name, double seconds, double freq) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = kRate;
    clip->channels = 1;
    const auto n = static_cast<std::size_t>(seconds * kRate);
    clip->samples.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = 1.0 - static_cast<double>(i) / static_cast<double>(n);
        clip->samples[i] =
            static_cast<float>(0.2 * env * std::sin(2.0 * std::numbers::pi * freq * t));
    }
    return clip;
}

}  // namespace

engine::AudioClipRef Slide() {
    static const engine::AudioClipRef c = Tone("slide", 0.12, 520.0);
    return c;
}

engine::AudioClipRef Win() {
    static const engine::AudioClipRef c = Tone("win", 0.6, 880.0);
    return c;
}

engine::AudioClipRef Music() {
    static const engine::AudioClipRef c = Tone("music", 2.0, 220.0);
    return c;
}

}  // namespace wordloop::sounds
