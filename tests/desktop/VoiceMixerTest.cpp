/*
 * Checks VoiceMixer without an audio device: each test starts voices by source id, pulls frames
 * out by calling Render itself, and compares the samples with levels worked out by hand. Clips of
 * one constant value make the gain readable straight from the output. Time passes only as frames
 * are rendered, so the order of play, render and change calls decides what a test hears. The last
 * test renders a held clip and a streamed twin through two mixers and wants identical output.
 */
#include "platform/sdl/VoiceMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

using engine::Sound;
using engine::SoundRef;
using engine::sdl::VoiceMixer;

// At 8000 Hz those 64 frames are 8 ms, so checks of a settled level after a change look at frame
// 99 of a 100-frame render.
constexpr int kRate = 8000;  // gain glides take 64 frames

// Samples are interleaved, so `frames` is multiplied by `channels`. Nothing is validated here: 0
// frames, a rate of 0 or 3 channels pass through, and the test of unplayable clips depends on
// that.
SoundRef Constant(float value, int frames, int rate = kRate, int channels = 1) {
    auto c = std::make_shared<Sound>();
    c->name = "constant";
    c->sampleRate = rate;
    c->channels = channels;
    c->samples.assign(static_cast<std::size_t>(frames * channels), value);
    return c;
}

class VoiceMixerTest : public ::testing::Test {
  protected:
    // Left channel of `frames` rendered frames.
    std::vector<float> Render(int frames) {
        // The mixer writes stereo pairs: frame i has its left sample at 2i and its right at 2i +
        // 1. Each call carries on where the last one stopped, so indexes count from the start of
        // this call.
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        mixer.Render(out.data(), frames);
        std::vector<float> left;
        for (int i = 0; i < frames; ++i) {
            left.push_back(out[static_cast<std::size_t>(i) * 2]);
        }
        return left;
    }
    // Loudness follows the square of the volume: 0.5 gives a quarter of kMasterGain, not half.
    static float Level(float volume) { return VoiceMixer::kMasterGain * volume * volume; }
    // Largest jump between neighbouring samples. On a constant clip only a gain change can make
    // one, so a big value means a click.
    static float MaxStep(const std::vector<float>& s) {
        float m = 0.0f;
        for (std::size_t i = 1; i < s.size(); ++i) {
            m = std::max(m, std::abs(s[i] - s[i - 1]));
        }
        return m;
    }
    VoiceMixer mixer{kRate};
};

// Frame 100 lies past the opening ramp and inside the 200-frame clip; frame 300 lies past its end,
// where the output is exactly 0 and the voice has been dropped.
TEST_F(VoiceMixerTest, OneShotPlaysAtTheSourceVolumeAndEnds) {
    mixer.PlayOnce(1, Constant(1.0f, 200), 0.5f);
    const std::vector<float> out = Render(400);
    EXPECT_NEAR(out[100], Level(0.5f), 1e-5f);
    EXPECT_EQ(out[300], 0.0f);
    EXPECT_EQ(mixer.voiceCount(), 0u);
    // A gentle start: no jump to the full level on the first sample.
    EXPECT_LT(out[0], Level(0.5f) / 2);
}

TEST_F(VoiceMixerTest, OneShotsOfOneSourceAddUp) {
    mixer.PlayOnce(1, Constant(0.25f, 200), 1.0f);
    mixer.PlayOnce(1, Constant(0.25f, 200), 1.0f);
    EXPECT_NEAR(Render(100)[50], 2 * 0.25f * Level(1.0f), 1e-5f);
}

// The 50-frame clip goes round ten times in 500 frames. Frame 49 must already be at full level, so
// the opening ramp has to be over by then, and frame 50 must not ramp again.
TEST_F(VoiceMixerTest, LoopKeepsPlayingAcrossItsEnd) {
    mixer.Play(1, Constant(0.5f, 50), 1.0f, true);
    const std::vector<float> out = Render(500);
    EXPECT_NEAR(out[49], 0.5f * Level(1.0f), 1e-5f);
    EXPECT_NEAR(out[50], 0.5f * Level(1.0f), 1e-5f);  // across the seam
    EXPECT_NEAR(out[499], 0.5f * Level(1.0f), 1e-5f);
    EXPECT_EQ(mixer.voiceCount(), 1u);
}

TEST_F(VoiceMixerTest, VolumeChangesGlideAndReachPlayingVoices) {
    mixer.Play(1, Constant(1.0f, 100), 1.0f, true);
    // Lets the opening ramp finish, so that the steps measured below come from the volume change
    // alone.
    Render(100);
    mixer.SetVolume(1, 0.5f);
    const std::vector<float> out = Render(100);
    EXPECT_NEAR(out[99], Level(0.5f), 1e-5f);
    // The level falls from 1 to 0.25 of Level(1). Made in one step that is a jump of 0.75, well
    // over the limit; spread over 64 frames it is about 0.012 a frame.
    EXPECT_LT(MaxStep(out), 0.2f * Level(1.0f)) << "a volume change must not click";
}

TEST_F(VoiceMixerTest, StopFadesTheMainVoiceAndKeepsOneShots) {
    mixer.Play(1, Constant(1.0f, 100), 1.0f, true);
    mixer.PlayOnce(1, Constant(0.5f, 1000), 1.0f);
    Render(100);
    mixer.Stop(1);
    const std::vector<float> out = Render(100);
    EXPECT_LT(MaxStep(out), 0.2f * Level(1.0f)) << "stopping must not click";
    EXPECT_NEAR(out[99], 0.5f * Level(1.0f), 1e-5f);
    // The faded main voice is gone; the one left is the one-shot, at frame 200 of its 1000.
    EXPECT_EQ(mixer.voiceCount(), 1u);
}

TEST_F(VoiceMixerTest, PlayReplacesTheMainVoice) {
    mixer.Play(1, Constant(1.0f, 100), 1.0f, true);
    Render(50);
    mixer.Play(1, Constant(0.25f, 100), 1.0f, true);
    EXPECT_NEAR(Render(100)[99], 0.25f * Level(1.0f), 1e-5f);
    // By now the replaced voice has faded out and been removed, not merely silenced.
    EXPECT_EQ(mixer.voiceCount(), 1u);
}

// Unlike Stop, Release ends a source's one-shots too: the 1000-frame one would still be sounding
// at frame 150.
TEST_F(VoiceMixerTest, ReleaseSilencesOnlyThatSource) {
    mixer.Play(1, Constant(1.0f, 100), 1.0f, true);
    mixer.PlayOnce(1, Constant(1.0f, 1000), 1.0f);
    mixer.Play(2, Constant(0.5f, 100), 1.0f, true);
    Render(50);
    mixer.Release(1);
    EXPECT_NEAR(Render(100)[99], 0.5f * Level(1.0f), 1e-5f);
    EXPECT_EQ(mixer.voiceCount(), 1u);
}

TEST_F(VoiceMixerTest, ClipsAtOtherRatesKeepTheirDuration) {
    mixer.PlayOnce(1, Constant(1.0f, 100, kRate / 2), 1.0f);  // 0.2 s
    // 100 frames at 4000 Hz fill 200 output frames at 8000 Hz, so frame 190 still sounds and frame
    // 210 is silent.
    const std::vector<float> out = Render(400);
    EXPECT_GT(out[190], 0.0f);
    EXPECT_EQ(out[210], 0.0f);
}

TEST_F(VoiceMixerTest, StereoClipsKeepTheirChannels) {
    auto c = std::make_shared<Sound>();
    c->sampleRate = kRate;
    c->channels = 2;
    for (int i = 0; i < 100; ++i) {
        c->samples.push_back(0.5f);
        c->samples.push_back(-0.5f);
    }
    mixer.PlayOnce(1, c, 1.0f);
    std::vector<float> out(100);
    mixer.Render(out.data(), 50);
    // Floats 80 and 81 are the left and right samples of frame 40.
    EXPECT_NEAR(out[80], 0.5f * Level(1.0f), 1e-5f);
    EXPECT_NEAR(out[81], -0.5f * Level(1.0f), 1e-5f);
}

TEST_F(VoiceMixerTest, UnplayableClipsAndVolumesAreIgnored) {
    auto threeChannels = Constant(1.0f, 10, kRate, 3);
    auto noRate = Constant(1.0f, 10, 0);
    auto empty = Constant(1.0f, 0);
    for (const SoundRef& c : {SoundRef(), threeChannels, noRate, empty}) {
        mixer.PlayOnce(1, c, 1.0f);
        mixer.Play(1, c, 1.0f, true);
    }
    EXPECT_EQ(mixer.voiceCount(), 0u);
    // A NaN volume must come out as silence. The clip is a constant 1, so any positive gain would
    // show as a maximum above 0.
    mixer.Play(2, Constant(1.0f, 100), std::numeric_limits<float>::quiet_NaN(), true);
    const std::vector<float> out = Render(50);
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);
}

TEST_F(VoiceMixerTest, OutputStaysWithinFullScale) {
    // Ten different sources, so ten main gains add up, to 10 * Level(1) before any limit.
    for (int i = 0; i < 10; ++i) {
        mixer.PlayOnce(static_cast<uint32_t>(i), Constant(1.0f, 100), 1.0f);
    }
    const std::vector<float> out = Render(100);
    EXPECT_LE(*std::max_element(out.begin(), out.end()), 1.0f);
}

// Nothing is rendered between the calls, so no voice can end by itself and the bound has to hold
// as voices are added.
TEST_F(VoiceMixerTest, ABurstOfOneShotsIsBounded) {
    for (int i = 0; i < 1000; ++i) {
        mixer.PlayOnce(1, Constant(0.01f, 100), 1.0f);
    }
    EXPECT_LE(mixer.voiceCount(), 32u);
}

}  // namespace

// A clip made on demand: the same frames as a held one, read through a stream.
class HeldFrames : public engine::SampleStream {
  public:
    explicit HeldFrames(std::vector<float> samples, int channels)
        : samples_(std::move(samples)), channels_(channels) {}
    // Each reader has its own position, but borrows the samples by reference, so the stream must
    // outlive the readers it opens.
    std::unique_ptr<engine::SampleReader> Open() const override {
        class Reader : public engine::SampleReader {
          public:
            Reader(const std::vector<float>& s, int ch)
                : s_(s), ch_(static_cast<std::size_t>(ch)) {}
            // Wraps at the end and never reports one, so a one-shot has to be stopped by the
            // clip's streamFrames. The samples must not be empty, or the modulo would divide by
            // zero.
            void Read(float* out, std::size_t frames) override {
                for (std::size_t i = 0; i < frames * ch_; ++i) {
                    out[i] = s_[at_];
                    at_ = (at_ + 1) % s_.size();
                }
            }

          private:
            const std::vector<float>& s_;
            std::size_t ch_;
            // Counts single samples, not frames.
            std::size_t at_ = 0;
        };
        return std::make_unique<Reader>(samples_, channels_);
    }

  private:
    std::vector<float> samples_;
    int channels_;
};

// A streamed clip sounds exactly as the same clip held whole: looping or not, mono or stereo,
// at the output rate or resampled, across many laps and many render calls.
TEST(VoiceMixerStream, AStreamedClipRendersAsTheHeldOne) {
    struct Case {
        const char* what;
        int clipRate;
        int channels;
        int frames;
        bool loop;
    };
    // The blocks below add up to 5873 output frames: almost two laps of the first loop (3000
    // each), over eight of the second, and hundreds of the 3-frame one. The one-shot lasts 5000,
    // so it ends inside the 4096 block.
    const Case cases[] = {
        {"a loop at half the rate", kRate / 2, 1, 1500, true},
        {"a stereo loop at the rate", kRate, 2, 700, true},
        {"a short loop", kRate / 2, 1, 3, true},
        {"a one-shot", kRate / 2, 1, 2500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> samples(static_cast<std::size_t>(c.frames * c.channels));
        for (std::size_t i = 0; i < samples.size(); ++i) {
            samples[i] = std::sin(0.37f * static_cast<float>(i)) * 0.8f;
        }
        auto held = std::make_shared<Sound>();
        held->sampleRate = c.clipRate;
        held->channels = c.channels;
        held->samples = samples;
        auto streamed = std::make_shared<Sound>(*held);
        streamed->samples.clear();
        streamed->stream = std::make_shared<HeldFrames>(samples, c.channels);
        // With no held samples the length must be given, in frames: the stereo case has 700, not
        // 1400.
        streamed->streamFrames = static_cast<std::size_t>(c.frames);

        VoiceMixer a(kRate);
        VoiceMixer b(kRate);
        a.Play(1, held, 0.8f, c.loop);
        b.Play(1, streamed, 0.8f, c.loop);
        for (const int block : {1, 7, 256, 1000, 4096, 513}) {
            std::vector<float> outA(static_cast<std::size_t>(block) * 2);
            std::vector<float> outB(outA.size());
            a.Render(outA.data(), block);
            b.Render(outB.data(), block);
            // Equality is exact, with no tolerance: both ways of reading must feed the same
            // numbers to the same arithmetic.
            ASSERT_EQ(outA, outB) << "block of " << block;
        }
        EXPECT_EQ(a.voiceCount(), b.voiceCount());
    }
}
