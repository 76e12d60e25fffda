#pragma once
// The sound synthesis the game's clips are made with: sines, struck and held voices, and the
// buffer their notes are mixed into.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/engine/Audio.h"

namespace wordloop::sounds {

inline constexpr double kTau = 2.0 * std::numbers::pi;

// A sine by the two-term recurrence y[n] = 2cos(w) y[n-1] - y[n-2]: one multiply a sample
// instead of a call to sin, which keeps all the synthesis within a few milliseconds.
class Sine {
  public:
    Sine(double freq, int rate) {
        const double w = kTau * freq / rate;
        k_ = 2.0 * std::cos(w);
        y1_ = std::sin(-w);
        y2_ = std::sin(-2.0 * w);
    }
    double Next() {
        const double y = k_ * y1_ - y2_;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

  private:
    double k_;
    double y1_;
    double y2_;
};

inline double Smooth(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// A buffer that notes are mixed into. Notes may run past its end; in a loop that overhang is
// folded back onto the start, so the loop's seam is as smooth as any other moment.
class Mix {
  public:
    static constexpr double kEndFade = 0.25;  // seconds

    Mix(double seconds, int rate, bool loop)
        : rate_(rate),
          loop_(loop),
          length_(static_cast<std::size_t>(seconds * rate)),
          samples_(length_, 0.0f) {}

    int rate() const { return rate_; }
    std::size_t IndexOf(double seconds) const {
        return static_cast<std::size_t>(std::max(0.0, seconds) * rate_);
    }
    std::size_t size() const { return samples_.size(); }
    // Room for `count` samples from `first`, to add into.
    float* Span(std::size_t first, std::size_t count) {
        if (first + count > samples_.size()) {
            samples_.resize(first + count, 0.0f);
        }
        return samples_.data() + first;
    }

    // The finished clip, scaled to the given peak. A clip that is not a loop fades out over
    // its last moments, so it never ends on a step.
    std::vector<float> Take(float peak);

  private:
    int rate_;
    bool loop_;
    std::size_t length_;
    std::vector<float> samples_;
};

// The samples a writer may add to, [first, last): the whole clip, or one worker's share of it.
struct Window {
    std::size_t first = 0;
    std::size_t last = std::numeric_limits<std::size_t>::max();
};

struct Partial {
    double ratio;
    double amplitude;
    double decay;  // seconds for the partial to fall to 1/e
};

// One partial of a struck note: a sine by the recurrence, its level falling by a constant
// factor every sample.
class Ring {
  public:
    Ring(const Partial& p, double freq, double amplitude, int rate)
        : sine_(freq * p.ratio, rate),
          env_(amplitude * p.amplitude),
          fall_(std::exp(-1.0 / (p.decay * rate))) {}
    double Next() {
        const double v = sine_.Next() * env_;
        env_ *= fall_;
        return v;
    }

  private:
    Sine sine_;
    double env_;
    double fall_;
};

// A struck bell or glass: three partials dying away, the higher ones faster, with a few
// milliseconds of attack so the strike is soft. The three run side by side in plain locals,
// so their recurrences overlap instead of waiting on each other. Sample by sample, so the
// whole clip and the streamed music make the very same values.
using Partials = std::array<Partial, 3>;

class BellVoice {
  public:
    BellVoice(double freq, double amplitude, const Partials& partials, int rate)
        : a_(partials[0], freq, amplitude, rate),
          b_(partials[1], freq, amplitude, rate),
          c_(partials[2], freq, amplitude, rate),
          attack_(static_cast<std::size_t>(0.004 * rate)),
          perAttack_(1.0 / static_cast<double>(attack_)) {}
    // Until below hearing: about -60 dB of the strike.
    static std::size_t Length(const Partials& partials, int rate) {
        const double longest = std::max({partials[0].decay, partials[1].decay, partials[2].decay});
        return static_cast<std::size_t>(longest * 7.0 * rate);
    }
    float Next() {
        double v = a_.Next() + b_.Next() + c_.Next();
        if (i_ < attack_) {
            v *= Smooth(static_cast<double>(i_) * perAttack_);
        }
        ++i_;
        return static_cast<float>(v);
    }
    // On to the next sample without making this one.
    void Skip() {
        a_.Next();
        b_.Next();
        c_.Next();
        ++i_;
    }

  private:
    Ring a_;
    Ring b_;
    Ring c_;
    std::size_t attack_;
    double perAttack_;
    std::size_t i_ = 0;
};

// A held pad note: a warm sine with a softer octave and a slightly detuned twin, swelling in,
// held and fading out.
class PadVoice {
  public:
    static constexpr double kAttack = 1.4;
    static constexpr double kRelease = 2.0;

    PadVoice(double hold, double freq, double amplitude, int rate)
        : a_(freq, rate),
          b_(freq * 1.0035, rate),
          octave_(freq * 2.0, rate),
          perAttack_(1.0 / (kAttack * rate)),
          perRelease_(1.0 / (kRelease * rate)),
          holdSamples_(hold * rate),
          amplitude_(amplitude) {}
    static std::size_t Length(double hold, int rate) {
        return static_cast<std::size_t>((hold + kRelease) * rate);
    }
    float Next() {
        const auto n = static_cast<double>(i_++);
        const double env =
            Smooth(n * perAttack_) * (1.0 - Smooth((n - holdSamples_) * perRelease_));
        const double v = 0.5 * a_.Next() + 0.5 * b_.Next() + 0.18 * octave_.Next();
        return static_cast<float>(v * env * amplitude_);
    }
    void Skip() {
        a_.Next();
        b_.Next();
        octave_.Next();
        ++i_;
    }

  private:
    Sine a_;
    Sine b_;
    Sine octave_;
    double perAttack_;
    double perRelease_;
    double holdSamples_;
    double amplitude_;
    std::size_t i_ = 0;
};

// Adds a note of `length` samples from `start` into the mix, within the window only.
template <class Voice>
void Write(Mix& mix, double start, std::size_t length, Voice voice, const Window& window) {
    const std::size_t at = mix.IndexOf(start);
    float* out = mix.Span(at, length);
    // Before the window the voice only advances, so each sample comes out as in a whole run.
    const std::size_t begin = std::min(length, window.first > at ? window.first - at : 0);
    const std::size_t end = std::min(length, window.last > at ? window.last - at : 0);
    if (begin >= end) {
        return;  // nothing of this note falls in the window
    }
    for (std::size_t i = 0; i < begin; ++i) {
        voice.Skip();
    }
    for (std::size_t i = begin; i < end; ++i) {
        out[i] += voice.Next();
    }
}

// A struck note of `partials` from `start` into the mix, within the window only.
void Bell(Mix& mix, double start, double freq, double amplitude, const Partials& partials,
          const Window& window = {});

// Note frequencies (equal temperament, A4 = 440 Hz), by semitones from A4.
double Note(int semitonesFromA4);
inline constexpr int C2 = -33, D2 = -31, F2 = -28, G2 = -26, A2 = -24;
inline constexpr int F3 = -16, G3 = -14, A3 = -12, B3 = -10, C4 = -9, D4 = -7, E4 = -5, G4 = -2,
                     A4 = 0;
inline constexpr int B4 = 2, C5 = 3, D5 = 5, E5 = 7, G5 = 10, C6 = 15, E6 = 19, G6 = 22;

// A mono clip of these samples.
std::shared_ptr<engine::Sound> Clip(const char* name, int rate, std::vector<float> samples);

}  // namespace wordloop::sounds
