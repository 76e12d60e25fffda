#include "app/Sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <system_error>
#include <thread>
#include <variant>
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

void Bell(Mix& mix, double start, double freq, double amplitude, const Partials& partials,
          const Window& window = {}) {
    Write(mix, start, BellVoice::Length(partials, mix.rate()),
          BellVoice(freq, amplitude, partials, mix.rate()), window);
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
constexpr double kBeat = 1.0;
constexpr double kBar = 4 * kBeat;
constexpr int kBars = 8;
constexpr double kMusicSeconds = kBars * kBar;
constexpr float kMusicPeak = 0.45f;
// The loop's largest magnitude before scaling to its peak. The stream cannot look ahead to
// find it; a test checks it against the loop made whole.
constexpr float kMusicLoudest = 0x1.233b36p-2f;
const Partials kMusicBell{{{1.0, 1.0, 0.55}, {2.0, 0.22, 0.25}, {2.76, 0.08, 0.12}}};

// One note of the loop: a pad held for a bar, or a bell.
struct ScoreNote {
    bool bell;
    double start;  // seconds from the start of the loop
    double freq;
    double amplitude;
};

// Every note of the loop, in the order they are mixed.
std::vector<ScoreNote> MusicScore() {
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
    std::vector<ScoreNote> score;
    for (int bar = 0; bar < kBars; ++bar) {
        const double at = bar * kBar;
        score.push_back({false, at, Note(chords[bar].bass), 0.11});
        for (const int note : chords[bar].pad) {
            score.push_back({false, at, Note(note), 0.055});
        }
    }
    for (const Hit& h : melody) {
        score.push_back({true, h.beat * kBeat, Note(h.note), 0.09 * h.velocity});
    }
    return score;
}

using NoteVoice = std::variant<PadVoice, BellVoice>;

NoteVoice VoiceOf(const ScoreNote& n) {
    if (n.bell) {
        return BellVoice(n.freq, n.amplitude, kMusicBell, kMusicRate);
    }
    return PadVoice(kBar, n.freq, n.amplitude, kMusicRate);
}

std::size_t LengthOf(const ScoreNote& n) {
    return n.bell ? BellVoice::Length(kMusicBell, kMusicRate) : PadVoice::Length(kBar, kMusicRate);
}

// The loop made whole, in one buffer: what the stream must equal, sample for sample.
engine::SoundRef MakeMusic() {
    Mix mix(kMusicSeconds, kMusicRate, true);
    const std::vector<ScoreNote> score = MusicScore();
    const auto writeAll = [&](const Window& window) {
        for (const ScoreNote& n : score) {
            std::visit([&](auto voice) { Write(mix, n.start, LengthOf(n), voice, window); },
                       VoiceOf(n));
        }
    };
    // Shared out over a few cores: each worker owns a stretch of the samples and adds every
    // note's share there, in the same order as one pass would, so the clip comes out the same
    // to the bit. An empty window first sizes the buffer (the overhang included), so no
    // worker ever resizes it.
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
    return Clip("music", kMusicRate, mix.Take(kMusicPeak));
}

// The loop made as it plays, a block at a time: the notes sounding in a block add their share
// in the order of the score, and the notes that ring past the loop's end add theirs to the
// start of the next lap (the first lap as well), exactly as the whole clip folds its overhang
// onto its start.
class MusicReader : public engine::SampleReader {
  public:
    static constexpr std::size_t kBlock = 1024;

    explicit MusicReader(const std::vector<ScoreNote>& score)
        : score_(score),
          loop_(static_cast<std::size_t>(kMusicSeconds * kMusicRate)),
          scale_(kMusicPeak / kMusicLoudest),
          current_(score.size()),
          tails_(score.size()),
          tail_(kBlock) {
        for (std::size_t k = 0; k < score_.size(); ++k) {
            const std::size_t at = StartOf(k);
            if (at + LengthOf(score_[k]) > loop_) {
                tails_[k] = VoiceOf(score_[k]);
                std::visit(
                    [&](auto& voice) {
                        for (std::size_t i = at; i < loop_; ++i) {
                            voice.Skip();
                        }
                    },
                    *tails_[k]);
            }
        }
    }

    void Read(float* out, std::size_t frames) override {
        while (frames > 0) {
            const std::size_t n = std::min({frames, kBlock, loop_ - position_});
            ReadBlock(out, n);
            out += n;
            frames -= n;
            position_ += n;
            if (position_ == loop_) {
                // The notes still ringing go on into the next lap.
                position_ = 0;
                for (std::size_t k = 0; k < score_.size(); ++k) {
                    tails_[k].reset();
                    if (current_[k] && StartOf(k) + LengthOf(score_[k]) > loop_) {
                        tails_[k] = std::move(current_[k]);
                    }
                    current_[k].reset();
                }
            }
        }
    }

  private:
    std::size_t StartOf(std::size_t k) const {
        return static_cast<std::size_t>(std::max(0.0, score_[k].start) * kMusicRate);
    }

    // Samples [first, last) of the block's position range from `voice`, added into `out`.
    static void AddInto(std::optional<NoteVoice>& voice, float* out, std::size_t count) {
        std::visit(
            [&](auto& v) {
                for (std::size_t i = 0; i < count; ++i) {
                    out[i] += v.Next();
                }
            },
            *voice);
    }

    void ReadBlock(float* out, std::size_t n) {
        const std::size_t p = position_;
        std::fill(out, out + n, 0.0f);
        std::fill(tail_.begin(), tail_.begin() + static_cast<std::ptrdiff_t>(n), 0.0f);
        for (std::size_t k = 0; k < score_.size(); ++k) {
            const std::size_t at = StartOf(k);
            const std::size_t end = at + LengthOf(score_[k]);
            const std::size_t from = std::max(p, at);
            const std::size_t to = std::min(p + n, end);
            if (from < to) {
                if (!current_[k]) {
                    current_[k] = VoiceOf(score_[k]);
                }
                AddInto(current_[k], out + (from - p), to - from);
            }
        }
        for (std::size_t k = 0; k < score_.size(); ++k) {
            const std::size_t end = StartOf(k) + LengthOf(score_[k]);
            if (end > loop_ && tails_[k].has_value() && p < end - loop_) {
                AddInto(tails_[k], tail_.data(), std::min(p + n, end - loop_) - p);
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            out[i] = (out[i] + tail_[i]) * scale_;
        }
    }

    const std::vector<ScoreNote>& score_;
    std::size_t loop_;
    float scale_;
    std::size_t position_ = 0;
    std::vector<std::optional<NoteVoice>> current_;  // notes sounding in this lap
    std::vector<std::optional<NoteVoice>> tails_;    // notes of the last lap ringing on
    std::vector<float> tail_;
};

class MusicStream : public engine::SampleStream {
  public:
    std::unique_ptr<engine::SampleReader> Open() const override {
        return std::make_unique<MusicReader>(score_);
    }

  private:
    std::vector<ScoreNote> score_ = MusicScore();
};

engine::SoundRef MakeStreamedMusic() {
    auto clip = std::make_shared<engine::Sound>();
    clip->name = "music";
    clip->sampleRate = kMusicRate;
    clip->channels = 1;
    clip->stream = std::make_shared<MusicStream>();
    clip->streamFrames = static_cast<std::size_t>(kMusicSeconds * kMusicRate);
    return clip;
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
    static const engine::SoundRef c = MakeStreamedMusic();
    return c;
}

engine::SoundRef MusicInOnePiece() {
    return MakeMusic();
}

}  // namespace wordloop::sounds
