#pragma once
// The music's score: a calm loop of pad chords and bell notes, and the voice each note sounds
// with.
#include <cstddef>
#include <variant>
#include <vector>

#include "app/SoundVoices.h"

namespace wordloop::sounds {

// The music is soft and low: half the rate is plenty and halves the start-up work.
inline constexpr int kMusicRate = 22050;

// 32 s at 60 beats a minute: eight bars of slow pad chords with a sparse bell melody in C
// major pentatonic over them.
inline constexpr double kBeat = 1.0;
inline constexpr double kBar = 4 * kBeat;
inline constexpr int kBars = 8;
inline constexpr double kMusicSeconds = kBars * kBar;
inline constexpr float kMusicPeak = 0.45f;
// The loop's largest magnitude before scaling to its peak. The stream cannot look ahead to
// find it; a test checks it against the loop made whole.
inline constexpr float kMusicLoudest = 0x1.233b36p-2f;
inline constexpr Partials kMusicBell{{{1.0, 1.0, 0.55}, {2.0, 0.22, 0.25}, {2.76, 0.08, 0.12}}};

// One note of the loop: a pad held for a bar, or a bell.
struct ScoreNote {
    bool bell;
    double start;  // seconds from the start of the loop
    double freq;
    double amplitude;
};

// Every note of the loop, in the order they are mixed.
std::vector<ScoreNote> MusicScore();

using NoteVoice = std::variant<PadVoice, BellVoice>;

// A note's voice, at its first sample, and how many samples it sounds for.
NoteVoice VoiceOf(const ScoreNote& n);
std::size_t LengthOf(const ScoreNote& n);

}  // namespace wordloop::sounds
