#include "app/Sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <numbers>
#include <system_error>
#include <thread>
#include <vector>

namespace wordloop::sounds {
namespace {

constexpr double kTau = 2.0 * std::numbers::pi;
constexpr int kEffectRate = 44100;
// The music is soft and low: half the rate is plenty and halves the start-up work.
constexpr int kMusicRate = 22050;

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

double Smooth(double t) {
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
    std::vector<float> Take(float peak) {
        if (loop_ && length_ > 0) {
            for (std::size_t i = length_; i < samples_.size(); ++i) {
                samples_[i % length_] += samples_[i];
            }
        }
        samples_.resize(length_);
        if (!loop_) {
            const std::size_t fade = std::min(length_, IndexOf(kEndFade));
            for (std::size_t i = 0; i < fade; ++i) {
                samples_[length_ - 1 - i] *=
                    static_cast<float>(Smooth(static_cast<double>(i) / fade));
            }
        }
        float max = 0.0f;
        for (const float s : samples_) {
            max = std::max(max, std::abs(s));
        }
        if (max > 0.0f) {
            for (float& s : samples_) {
                s *= peak / max;
            }
        }
        return std::move(samples_);
    }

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
// so their recurrences overlap instead of waiting on each other.
using Partials = std::array<Partial, 3>;

void Bell(Mix& mix, double start, double freq, double amplitude, const Partials& partials,
          const Window& window = {}) {
    Ring a(partials[0], freq, amplitude, mix.rate());
    Ring b(partials[1], freq, amplitude, mix.rate());
    Ring c(partials[2], freq, amplitude, mix.rate());
    const double longest = std::max({partials[0].decay, partials[1].decay, partials[2].decay});
    // Stop once below hearing: about -60 dB of the strike.
    const auto length = static_cast<std::size_t>(longest * 7.0 * mix.rate());
    const auto attack = static_cast<std::size_t>(0.004 * mix.rate());
    const double perAttack = 1.0 / static_cast<double>(attack);
    const std::size_t at = mix.IndexOf(start);
    float* out = mix.Span(at, length);
    // Before the window the rings only advance, so each sample comes out as in a whole run.
    const std::size_t begin = std::min(length, window.first > at ? window.first - at : 0);
    const std::size_t end = std::min(length, window.last > at ? window.last - at : 0);
    if (begin >= end) {
        return;  // nothing of this note falls in the window
    }
    for (std::size_t i = 0; i < begin; ++i) {
        a.Next();
        b.Next();
        c.Next();
    }
    for (std::size_t i = begin; i < end; ++i) {
        double v = a.Next() + b.Next() + c.Next();
        if (i < attack) {
            v *= Smooth(static_cast<double>(i) * perAttack);
        }
        out[i] += static_cast<float>(v);
    }
}

// A held pad note: a warm sine with a softer octave and a slightly detuned twin, swelling in,
// held and fading out.
void PadNote(Mix& mix, double start, double hold, double freq, double amplitude,
             const Window& window = {}) {
    constexpr double kAttack = 1.4;
    constexpr double kRelease = 2.0;
    const double rate = mix.rate();
    const auto length = static_cast<std::size_t>((hold + kRelease) * rate);
    const double perAttack = 1.0 / (kAttack * rate);
    const double perRelease = 1.0 / (kRelease * rate);
    const double holdSamples = hold * rate;
    const std::size_t at = mix.IndexOf(start);
    float* out = mix.Span(at, length);
    Sine a(freq, mix.rate());
    Sine b(freq * 1.0035, mix.rate());
    Sine octave(freq * 2.0, mix.rate());
    const std::size_t begin = std::min(length, window.first > at ? window.first - at : 0);
    const std::size_t end = std::min(length, window.last > at ? window.last - at : 0);
    if (begin >= end) {
        return;  // nothing of this note falls in the window
    }
    for (std::size_t i = 0; i < begin; ++i) {
        a.Next();
        b.Next();
        octave.Next();
    }
    for (std::size_t i = begin; i < end; ++i) {
        const auto n = static_cast<double>(i);
        const double env = Smooth(n * perAttack) * (1.0 - Smooth((n - holdSamples) * perRelease));
        const double v = 0.5 * a.Next() + 0.5 * b.Next() + 0.18 * octave.Next();
        out[i] += static_cast<float>(v * env * amplitude);
    }
}

// Note frequencies (equal temperament, A4 = 440 Hz).
double Note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}
constexpr int C2 = -33, D2 = -31, F2 = -28, G2 = -26, A2 = -24;
constexpr int F3 = -16, G3 = -14, A3 = -12, B3 = -10, C4 = -9, D4 = -7, E4 = -5, G4 = -2, A4 = 0;
constexpr int B4 = 2, C5 = 3, D5 = 5, E5 = 7, G5 = 10, C6 = 15, E6 = 19, G6 = 22;

std::shared_ptr<engine::Sound> Clip(const char* name, int rate, std::vector<float> samples) {
    auto clip = std::make_shared<engine::Sound>();
    clip->name = name;
    clip->sampleRate = rate;
    clip->channels = 1;
    clip->samples = std::move(samples);
    return clip;
}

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

// 32 s at 60 beats a minute: eight bars of slow pad chords with a sparse bell melody in C
// major pentatonic over them.
engine::SoundRef MakeMusic() {
    constexpr double kBeat = 1.0;
    constexpr double kBar = 4 * kBeat;
    constexpr int kBars = 8;
    Mix mix(kBars * kBar, kMusicRate, true);

    struct Chord {
        int bass;
        std::array<int, 3> pad;
    };
    // Fmaj7, Cmaj7, Am7, Gsus2, Fmaj7, Cmaj7, Dm7, G.
    const std::array<Chord, kBars> chords{{{F2, {A3, C4, E4}},
                                           {C2, {G3, B3, E4}},
                                           {A2, {G3, C4, E4}},
                                           {G2, {G3, A3, D4}},
                                           {F2, {A3, C4, E4}},
                                           {C2, {G3, B3, E4}},
                                           {D2, {F3, A3, C4}},
                                           {G2, {G3, B3, D4}}}};
    struct Hit {
        double beat;  // from the start of the loop
        int note;
        double velocity;
    };
    const std::vector<Hit> melody{
        {0.0, A4, 0.9},  {1.5, C5, 0.6},  {2.0, E5, 0.8},  {3.0, C5, 0.5},   // Fmaj7
        {4.0, G4, 0.8},  {5.5, E5, 0.6},  {6.0, G5, 0.7},  {7.5, E5, 0.5},   // Cmaj7
        {8.0, A4, 0.8},  {9.0, C5, 0.6},  {10.0, E5, 0.7}, {11.0, D5, 0.5},  // Am7
        {12.0, D5, 0.8}, {13.5, A4, 0.6}, {14.5, G4, 0.6},                   // Gsus2
        {16.0, C5, 0.9}, {17.0, A4, 0.6}, {18.0, C5, 0.7}, {18.5, E5, 0.6},
        {19.0, G5, 0.7},                                                     // Fmaj7
        {20.0, E5, 0.8}, {21.5, D5, 0.6}, {22.0, C5, 0.7}, {23.0, G4, 0.5},  // Cmaj7
        {24.0, A4, 0.8}, {25.0, C5, 0.6}, {26.0, D5, 0.7}, {27.0, A4, 0.5},  // Dm7
        {28.0, D5, 0.8}, {29.5, B4, 0.6}, {30.5, G4, 0.5},                   // G
    };
    const Partials bell{{{1.0, 1.0, 0.55}, {2.0, 0.22, 0.25}, {2.76, 0.08, 0.12}}};
    // Every note of the loop, in the order they are mixed: each writes the samples of a window.
    const auto writeAll = [&](const Window& window) {
        for (int bar = 0; bar < kBars; ++bar) {
            const double at = bar * kBar;
            PadNote(mix, at, kBar, Note(chords[bar].bass), 0.11, window);
            for (const int note : chords[bar].pad) {
                PadNote(mix, at, kBar, Note(note), 0.055, window);
            }
        }
        for (const Hit& h : melody) {
            Bell(mix, h.beat * kBeat, Note(h.note), 0.09 * h.velocity, bell, window);
        }
    };
    // The loop is made before the menu shows, so it is shared out over a few cores: each
    // worker owns a stretch of the samples and adds every note's share there, in the same
    // order as one pass would, so the clip comes out the same to the bit. An empty window
    // first sizes the buffer (the overhang included), so no worker ever resizes it.
    writeAll(Window{0, 0});
    const std::size_t total = mix.size();
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> running;
    for (unsigned w = 0; w < workers; ++w) {
        const Window share{total * w / workers, total * (w + 1) / workers};
#ifdef __EMSCRIPTEN__
        writeAll(share);  // the page is built without threads
#else
        try {
            running.emplace_back(writeAll, share);
        } catch (const std::system_error&) {
            writeAll(share);  // no thread could start: inline
        }
#endif
    }
    for (std::thread& t : running) {
        t.join();
    }
    return Clip("music", kMusicRate, mix.Take(0.45f));
}

}  // namespace

engine::SoundRef Slide() {
    static const engine::SoundRef c = MakeSlide();
    return c;
}

engine::SoundRef Win() {
    static const engine::SoundRef c = MakeWin();
    return c;
}

engine::SoundRef Music() {
    static const engine::SoundRef c = MakeMusic();
    return c;
}

}  // namespace wordloop::sounds
