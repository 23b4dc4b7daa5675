// Effect clips. The game plays some of them as time segments (BookDrop from 0.2 s,
// BookNext from 0.2 s, BookSelect from 0.4 s), so those sounds start exactly there,
// with silence before, and fade out before their segment ends.
#include "tools/soundgen/clips.h"

namespace soundgen {
namespace {

// C major scale notes as MIDI numbers.
constexpr int C5 = 72, E5 = 76, G5 = 79, A5 = 81, C6 = 84, E6 = 88, G6 = 91, C7 = 96;
// Twelve steps make an octave, so C4 - 12 in the bass lines below is note 48.
constexpr int G4 = 67, C4 = 60, E4 = 64;

Track CommonBt() {
    Track t(0.2, 11);
    t.Note(Voice::Wood, 0.0, Midi(A5), 0.18, 0.8);
    // The same note an octave up, kept quiet so it only brightens the tap.
    t.Note(Voice::Bell, 0.0, Midi(A5 + 12), 0.12, 0.15);
    return t;
}

Track Button() {
    Track t(0.3, 12);
    t.Knock(0.0, 0.03, 2500, 0.25);
    t.Note(Voice::Wood, 0.0, Midi(E6), 0.22, 0.7);
    // Enters 45 ms later, while the first note still sounds, so the two merge into one rising
    // click.
    t.Note(Voice::Wood, 0.045, Midi(G6), 0.2, 0.5);
    return t;
}

Track BookDrop() {
    Track t(0.8, 13);
    t.Knock(0.2, 0.09, 700, 0.9);
    // Pitches given directly instead of through Midi(); 294 / 196 = 1.5, a fifth.
    t.Note(Voice::Wood, 0.2, 196.0, 0.22, 0.7);
    t.Note(Voice::Wood, 0.2, 294.0, 0.12, 0.25);
    // A small bounce of the book settling in its slot.
    t.Knock(0.27, 0.05, 900, 0.3);
    t.Note(Voice::Wood, 0.27, 220.0, 0.12, 0.2);
    return t;
}

Track BookNext() {
    Track t(1.0, 14);
    t.Knock(0.2, 0.035, 1800, 0.35);
    t.Note(Voice::Wood, 0.2, Midi(E5 + 12), 0.25, 0.55);
    t.Note(Voice::Wood, 0.2, Midi(E5), 0.3, 0.3);
    return t;
}

// The knock, the glide and the first note share the 0.4 s start and the second note follows at
// 0.45 s; move all four together if the segment start changes.
Track BookSelect() {
    Track t(1.0, 15);
    t.Knock(0.4, 0.03, 1400, 0.25);
    t.Note(Voice::Wood, 0.4, Midi(G5), 0.22, 0.6);
    t.Note(Voice::Wood, 0.45, Midi(C6), 0.3, 0.55);
    t.Glide(0.4, 0.2, 500, 900, 0.05);
    return t;
}

Track Goodjob3sec() {
    Track t(3.0, 16);
    const int melody[] = {C5, E5, G5, C6, A5, C6, E6};
    // Start times pair with melody by index, so both arrays and the loop count of 7 must change
    // together. The step from 0.54 to 0.9 is twice the usual 0.18, a breath between the two
    // phrases.
    const double at[] = {0.0, 0.18, 0.36, 0.54, 0.9, 1.08, 1.26};
    for (int i = 0; i < 7; ++i) t.Note(Voice::Wood, at[i], Midi(melody[i]), 0.5, 0.5);
    // Held from 1.5 s for 1.5 s, which uses up the 3 s track exactly.
    for (int note : {C5, E5, G5, C6}) t.Note(Voice::Keys, 1.5, Midi(note), 1.5, 0.2);
    t.Note(Voice::Bass, 1.5, Midi(C4 - 12), 1.4, 0.45);
    t.Note(Voice::Bell, 1.5, Midi(C7), 1.4, 0.2);
    t.Note(Voice::Bell, 1.7, Midi(G6), 1.2, 0.15);
    return t;
}

Track GroupComplete() {
    Track t(0.9, 17);
    const int notes[] = {C6, E6, G6};
    // Each note starts 0.08 s later and is shortened by as much, so all three end together: 0.16 +
    // 0.59 = 0.75 s.
    for (int i = 0; i < 3; ++i) t.Note(Voice::Bell, 0.08 * i, Midi(notes[i]), 0.75 - 0.08 * i, 0.45);
    t.Note(Voice::Wood, 0.0, Midi(C5), 0.4, 0.35);
    return t;
}

Track Intro() {
    Track t(1.5, 18);
    t.Note(Voice::Keys, 0.0, Midi(G4), 0.2, 0.45);
    t.Note(Voice::Keys, 0.16, Midi(G4), 0.2, 0.45);
    // Two short G4 pickups lead into this chord, which ends at 1.49 s, just inside the track.
    for (int note : {C5, E5, G5}) t.Note(Voice::Keys, 0.34, Midi(note), 1.15, 0.35);
    t.Note(Voice::Bass, 0.34, Midi(C4 - 12), 1.1, 0.5);
    t.Note(Voice::Bell, 0.34, Midi(C6), 1.0, 0.25);
    t.Note(Voice::Bell, 0.5, Midi(E6), 0.9, 0.18);
    t.Note(Voice::Bell, 0.66, Midi(G6), 0.8, 0.14);
    return t;
}

Track Powerup() {
    Track t(0.85, 19);
    // Rises two octaves, 330 to 1320, and is still sounding when the first bell enters at 0.35 s.
    t.Glide(0.0, 0.45, 330, 1320, 0.35);
    t.Note(Voice::Bell, 0.35, Midi(G6), 0.45, 0.3);
    t.Note(Voice::Bell, 0.43, Midi(C7), 0.42, 0.25);
    t.Note(Voice::Wood, 0.0, Midi(C5), 0.3, 0.3);
    return t;
}

Track Win() {
    Track t(2.4, 20);
    const int run[] = {C5, E5, G5, C6, E6};
    for (int i = 0; i < 5; ++i) t.Note(Voice::Wood, 0.1 * i, Midi(run[i]), 0.45, 0.5);
    // Lands one 0.1 s step after the last note of the run and lasts to 2.4 s, the track's full
    // length.
    for (int note : {C4, E4, G4, C5, E5}) t.Note(Voice::Pad, 0.5, Midi(note), 1.9, 0.18);
    for (int note : {C5, E5, G5}) t.Note(Voice::Keys, 0.5, Midi(note), 1.8, 0.25);
    t.Note(Voice::Bass, 0.5, Midi(C4 - 12), 1.8, 0.5);
    t.Note(Voice::Bell, 0.5, Midi(G6), 1.6, 0.2);
    t.Note(Voice::Bell, 0.65, Midi(C7), 1.6, 0.18);
    return t;
}

}  // namespace

// The names become file names, so their spelling and case must match what the game asks for. False
// selects the effect treatment in main.cpp: a peak of 0.8 instead of 0.6, the default quality and
// no looping. Nothing is rendered here; WriteClip calls each function later.
std::vector<Clip> EffectClips() {
    return {
        {"common_bt", false, CommonBt},
        {"Button", false, Button},
        {"BookDrop", false, BookDrop},
        {"BookNext", false, BookNext},
        {"BookSelect", false, BookSelect},
        {"Goodjob3sec", false, Goodjob3sec},
        {"GroupComplete", false, GroupComplete},
        {"Intro", false, Intro},
        {"Powerup", false, Powerup},
        {"Win", false, Win},
    };
}

}  // namespace soundgen
