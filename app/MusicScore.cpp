/*
 * Turns a table of chords and a table of melody notes into one flat list of timed notes, and gives
 * each note its voice and length. The whole clip and the stream both mix from this list, so its
 * order is part of the result: float sums depend on the order of adding, and the two must agree to
 * the bit. VoiceOf and LengthOf choose by the same bell flag and have to change together.
 */
#include "app/MusicScore.h"

#include <array>

namespace wordloop::sounds {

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
        // Not from the bar: 13.5 lies in the fourth bar, which starts at beat 12, and sounds 13.5
        // s into the loop.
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
    // Any change to a note or level below can change the loop's loudest sample, and kMusicLoudest
    // has to be brought into line with it.
    std::vector<ScoreNote> score;
    for (int bar = 0; bar < kBars; ++bar) {
        const double at = bar * kBar;
        // The bass is twice as strong as each of the three pad notes above it.
        score.push_back({false, at, Note(chords[bar].bass), 0.11});
        for (const int note : chords[bar].pad) {
            score.push_back({false, at, Note(note), 0.055});
        }
    }
    for (const Hit& h : melody) {
        // Velocity scales a full level of 0.09, so the opening note at 0.9 gets 0.081.
        score.push_back({true, h.beat * kBeat, Note(h.note), 0.09 * h.velocity});
    }
    return score;
}

NoteVoice VoiceOf(const ScoreNote& n) {
    if (n.bell) {
        return BellVoice(n.freq, n.amplitude, kMusicBell, kMusicRate);
    }
    return PadVoice(kBar, n.freq, n.amplitude, kMusicRate);
}

std::size_t LengthOf(const ScoreNote& n) {
    return n.bell ? BellVoice::Length(kMusicBell, kMusicRate) : PadVoice::Length(kBar, kMusicRate);
}

}  // namespace wordloop::sounds
