/*
 * Finishes a mix into a clip of its set length and peak, and holds the small helpers for notes and
 * clips.
 */
#include "app/SoundVoices.h"

#include <utility>

namespace wordloop::sounds {

std::vector<float> Mix::Take(float peak) {
    // With a length of 100, sample 250 is added to sample 50. The length check avoids a modulo by
    // zero.
    if (loop_ && length_ > 0) {
        for (std::size_t i = length_; i < samples_.size(); ++i) {
            samples_[i % length_] += samples_[i];
        }
    }
    samples_.resize(length_);
    if (!loop_) {
        const std::size_t fade = std::min(length_, IndexOf(kEndFade));
        for (std::size_t i = 0; i < fade; ++i) {
            // The last sample is multiplied by 0, and earlier ones by more.
            samples_[length_ - 1 - i] *= static_cast<float>(Smooth(static_cast<double>(i) / fade));
        }
    }
    float max = 0.0f;
    for (const float s : samples_) {
        max = std::max(max, std::abs(s));
    }
    // A silent mix stays silent instead of dividing by zero.
    if (max > 0.0f) {
        for (float& s : samples_) {
            s *= peak / max;
        }
    }
    // The buffer is moved out, so Take is called once, after the last note.
    return std::move(samples_);
}

void Bell(Mix& mix, double start, double freq, double amplitude, const Partials& partials,
          const Window& window) {
    Write(mix, start, BellVoice::Length(partials, mix.rate()),
          BellVoice(freq, amplitude, partials, mix.rate()), window);
}

double Note(int semitonesFromA4) {
    // Twelve semitones up doubles the frequency: Note(12) is 880.
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

std::shared_ptr<engine::Sound> Clip(const char* name, int rate, std::vector<float> samples) {
    auto clip = std::make_shared<engine::Sound>();
    clip->name = name;
    clip->sampleRate = rate;
    clip->channels = 1;
    clip->samples = std::move(samples);
    return clip;
}

}  // namespace wordloop::sounds
