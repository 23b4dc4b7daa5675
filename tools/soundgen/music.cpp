// Background loops: a chord progression with a bass line, an arpeggio and a light
// melody. Bars are whole numbers of samples, and the tails fold back onto the
// start, so each file loops without a gap or click.
#include <array>

#include "tools/soundgen/clips.h"

namespace soundgen {
namespace {

struct Chord {
    int root;                  // MIDI bass note
    std::array<int, 3> tones;  // MIDI chord tones
};

struct Song {
    double bpm;
    std::vector<Chord> bars;
    std::vector<int> melody;  // one note per half bar, 0 = rest
    Voice arpeggio;
    Voice lead;
};

Track Render(const Song& song, std::uint64_t seed) {
    const double beat = 60.0 / song.bpm;
    const double bar = beat * 4;
    const double length = bar * static_cast<double>(song.bars.size());
    Track t(length + 3.0, seed);
    for (std::size_t b = 0; b < song.bars.size(); ++b) {
        const Chord& chord = song.bars[b];
        const double start = bar * static_cast<double>(b);
        for (int tone : chord.tones) t.Note(Voice::Pad, start, Midi(tone), bar + 0.4, 0.09);
        t.Note(Voice::Bass, start, Midi(chord.root), beat * 1.9, 0.42);
        t.Note(Voice::Bass, start + beat * 2, Midi(chord.root + 7), beat * 1.9, 0.3);
        // Up-and-down arpeggio in eighth notes, an octave above the pad.
        const int pattern[] = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int i = 0; i < 8; ++i) {
            t.Note(song.arpeggio, start + beat * 0.5 * i,
                   Midi(chord.tones[static_cast<std::size_t>(pattern[i])] + 12), beat * 1.2,
                   i % 2 == 0 ? 0.2 : 0.14);
        }
        for (int half = 0; half < 2; ++half) {
            const int note = song.melody[(b * 2 + static_cast<std::size_t>(half)) % song.melody.size()];
            if (note != 0) t.Note(song.lead, start + bar * 0.5 * half, Midi(note), bar * 0.6, 0.22);
        }
    }
    t.WrapLoop(length);
    return t;
}

// 96 bpm, 8 bars: 20 s. Bright and steady while the player sorts.
Track InGame() {
    const Song song{96,
                    {{48, {60, 64, 67}},
                     {43, {59, 62, 67}},
                     {45, {60, 64, 69}},
                     {41, {60, 65, 69}},
                     {48, {60, 64, 67}},
                     {43, {59, 62, 67}},
                     {41, {60, 65, 69}},
                     {43, {59, 62, 67}}},
                    {76, 79, 74, 0, 72, 76, 77, 0, 79, 76, 74, 71, 72, 77, 74, 0},
                    Voice::Wood,
                    Voice::Bell};
    return Render(song, 101);
}

// 84 bpm, 8 bars: about 22.9 s. A calmer minor-tinged loop for the title face.
Track Title() {
    const Song song{84,
                    {{45, {60, 64, 69}},
                     {41, {60, 65, 69}},
                     {48, {60, 64, 67}},
                     {43, {59, 62, 67}},
                     {45, {60, 64, 69}},
                     {41, {60, 65, 69}},
                     {43, {59, 62, 67}},
                     {43, {59, 62, 67}}},
                    {76, 0, 77, 76, 79, 0, 74, 0, 76, 72, 77, 0, 74, 71, 79, 0},
                    Voice::Keys,
                    Voice::Wood};
    return Render(song, 102);
}

}  // namespace

std::vector<Clip> MusicClips() {
    return {{"BGM_Ingame", true, InGame}, {"bgm/bgm_title", true, Title}};
}

}  // namespace soundgen
