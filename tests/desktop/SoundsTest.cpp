// The game's synthesised sounds: what a player would hear as faults (clicks, clipping, the
// wrong length) and the few properties the game relies on (names, a rising win chime).
#include "app/Sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

namespace {

struct ClipCase {
    const char* name;
    engine::SoundRef (*make)();
    double minSeconds;
    double maxSeconds;
    bool loop;
};

void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.name;
}

class SoundClipTest : public ::testing::TestWithParam<ClipCase> {};

double MedianStep(const std::vector<float>& s) {
    std::vector<float> steps;
    for (std::size_t i = 1; i < s.size(); ++i) {
        steps.push_back(std::abs(s[i] - s[i - 1]));
    }
    std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
    return steps[steps.size() / 2];
}

TEST_P(SoundClipTest, IsCleanMonoPcmOfTheRightLength) {
    const ClipCase& c = GetParam();
    const engine::SoundRef clip = c.make();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, c.name);
    EXPECT_EQ(clip->channels, 1);
    EXPECT_GE(clip->lengthSeconds(), c.minSeconds);
    EXPECT_LE(clip->lengthSeconds(), c.maxSeconds);
    float peak = 0.0f;
    for (const float s : clip->AllSamples()) {
        ASSERT_TRUE(std::isfinite(s));
        peak = std::max(peak, std::abs(s));
    }
    // Audible, and with headroom: the game is quiet by default.
    EXPECT_GT(peak, 0.1f);
    EXPECT_LE(peak, 0.6f);
    EXPECT_EQ(c.make(), clip) << "made once and shared";
}

TEST_P(SoundClipTest, NeverClicksAtItsEnds) {
    const ClipCase& c = GetParam();
    const std::vector<float> s = c.make()->AllSamples();
    const double typical = MedianStep(s);
    if (c.loop) {
        // The seam from the last sample back to the first is no bigger than a usual step.
        EXPECT_LE(std::abs(s.back() - s.front()), 2.0 * typical);
    } else {
        EXPECT_LE(std::abs(s.front()), 1e-3f);
        EXPECT_LE(std::abs(s.back()), 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Clips, SoundClipTest,
    ::testing::Values(ClipCase{"slide", &wordloop::sounds::Slide, 0.1, 0.4, false},
                      ClipCase{"win", &wordloop::sounds::Win, 0.8, 2.5, false},
                      ClipCase{"music", &wordloop::sounds::Music, 30.0, 90.0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Crossings of zero per second in a stretch of the clip: a rough pitch.
double Crossings(const engine::Sound& clip, double from, double to) {
    const auto a = static_cast<std::size_t>(from * clip.sampleRate);
    const auto b = static_cast<std::size_t>(to * clip.sampleRate);
    int n = 0;
    for (std::size_t i = a + 1; i < b; ++i) {
        n += (clip.samples[i - 1] < 0.0f) != (clip.samples[i] < 0.0f) ? 1 : 0;
    }
    return n / (to - from);
}

TEST(Sounds, WinChimeRises) {
    const engine::SoundRef win = wordloop::sounds::Win();
    EXPECT_LT(Crossings(*win, 0.0, 0.07), Crossings(*win, 0.27, 0.37));
}

TEST(Sounds, MusicHasNoDcOffset) {
    const std::vector<float> s = wordloop::sounds::Music()->AllSamples();
    double sum = 0.0;
    for (const float v : s) {
        sum += v;
    }
    EXPECT_LT(std::abs(sum / static_cast<double>(s.size())), 1e-3);
}

// The music is made as it plays; what it plays must be today's loop made whole, to the bit:
// over two laps (the notes ringing past the end fold onto the start of each lap, the first
// one too), whatever the sizes of the reads.
TEST(Sounds, StreamedMusicEqualsTheLoopMadeWhole) {
    const engine::SoundRef whole = wordloop::sounds::MusicInOnePiece();
    const engine::SoundRef music = wordloop::sounds::Music();
    ASSERT_NE(music->stream, nullptr);
    EXPECT_TRUE(music->samples.empty()) << "no buffer of the whole loop is kept";
    ASSERT_EQ(music->frames(), whole->samples.size());
    EXPECT_EQ(music->sampleRate, whole->sampleRate);
    EXPECT_EQ(music->channels, whole->channels);
    for (const std::size_t read : {std::size_t{1}, std::size_t{333}, std::size_t{1024},
                                   std::size_t{4096}, std::size_t{100000}}) {
        SCOPED_TRACE(read);
        const std::unique_ptr<engine::SampleReader> reader = music->stream->Open();
        const std::size_t n = whole->samples.size();
        std::vector<float> got(2 * n + 7);
        for (std::size_t at = 0; at < got.size(); at += read) {
            reader->Read(got.data() + at, std::min(read, got.size() - at));
        }
        std::size_t mismatches = 0;
        std::size_t first = got.size();
        for (std::size_t i = 0; i < got.size(); ++i) {
            if (got[i] != whole->samples[i % n]) {
                ++mismatches;
                first = std::min(first, i);
            }
        }
        EXPECT_EQ(mismatches, 0u) << "first at sample " << first;
    }
}

}  // namespace
