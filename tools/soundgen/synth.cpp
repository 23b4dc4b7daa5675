/*
 * Renders sound into a mono float buffer by summing voices, filtered noise and pitch glides sample
 * by sample. Note, Knock and Glide turn seconds into sample indexes with ToIndex, shape each
 * sample with a decay or swell, and mix it in through Add, so overlapping sounds simply sum.
 * Folding also sums samples, so a peak set by Normalise may no longer hold if WrapLoop runs after
 * it.
 */
#include "tools/soundgen/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Short linear attack and release so no note starts or stops with a click.
double Edges(double t, double duration, double attack) {
    const double release = std::min(0.015, duration * 0.25);
    double g = t < attack ? t / attack : 1.0;
    if (t > duration - release) g *= std::max(0.0, (duration - t) / release);
    return g;
}

// Decay times scale with the note length d, and the higher partials fade sooner: for d = 0.5 the
// time constants are 0.16, 0.035 and 0.0125 s.
double WoodSample(double t, double f, double d) {
    return std::sin(kTwoPi * f * t) * std::exp(-t / (0.32 * d)) +
           0.28 * std::sin(kTwoPi * f * 3.93 * t) * std::exp(-t / (0.07 * d)) +
           0.08 * std::sin(kTwoPi * f * 9.6 * t) * std::exp(-t / (0.025 * d));
}

double BellSample(double t, double f, double d) {
    // The modulation depth fades on a fixed 0.25 s time constant whatever the note length, so a
    // long note ends as nearly a pure sine.
    const double index = 1.3 * std::exp(-t / 0.25);
    return std::sin(kTwoPi * f * t + index * std::sin(kTwoPi * f * 3.5 * t)) * std::exp(-t / (0.38 * d));
}

double KeysSample(double t, double f, double d) {
    const double index = 1.1 * std::exp(-t / 0.35);
    return std::sin(kTwoPi * f * t + index * std::sin(kTwoPi * f * t)) * std::exp(-t / (0.45 * d));
}

double PadSample(double t, double f, double d) {
    // The 0.35 s fade-in and 0.5 s fade-out overlap when d is under 0.85 s, and such a note never
    // reaches full level.
    const double swell = std::min(1.0, t / 0.35) * std::min(1.0, std::max(0.0, (d - t) / 0.5));
    // The two detuned sines beat slowly: at 440 Hz they sit at 438.68 and 441.32, pulsing 2.64
    // times a second. Dividing by 2.5, the sum of the partial amplitudes, keeps the result within
    // -1..1.
    return swell *
           (std::sin(kTwoPi * f * 0.997 * t) + std::sin(kTwoPi * f * 1.003 * t) +
            0.5 * std::sin(kTwoPi * f * 2.0 * t + 0.3)) /
           2.5;
}

double BassSample(double t, double f, double d) {
    return (std::sin(kTwoPi * f * t) + 0.35 * std::sin(kTwoPi * 2.0 * f * t) * std::exp(-t / 0.08)) *
           std::exp(-t / (0.5 * d));
}

std::size_t ToIndex(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * kRate));
}

}  // namespace

double Midi(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

Track::Track(double seconds, std::uint64_t seed) : samples_(ToIndex(seconds), 0.0f), noise_(seed) {}

// Samples past the end are dropped, so a sound may outlast the buffer without growing it.
void Track::Add(std::size_t index, double value) {
    if (index < samples_.size()) samples_[index] += static_cast<float>(value);
}

void Track::Note(Voice voice, double start, double freq, double duration, double amp) {
    const std::size_t first = ToIndex(start);
    const std::size_t count = ToIndex(duration);
    const double attack = voice == Voice::Pad ? 0.05 : 0.003;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double s = 0;
        switch (voice) {
            case Voice::Wood:
                s = WoodSample(t, freq, duration);
                break;
            case Voice::Bell:
                s = BellSample(t, freq, duration);
                break;
            case Voice::Keys:
                s = KeysSample(t, freq, duration);
                break;
            case Voice::Pad:
                s = PadSample(t, freq, duration);
                break;
            case Voice::Bass:
                s = BassSample(t, freq, duration);
                break;
        }
        Add(first + i, amp * Edges(t, duration, attack) * s);
    }
}

// Steps the state by a constant, scrambles a copy, and maps the top 53 bits to -1 up to but
// excluding 1. Each call advances noise_, so repeatable output also depends on the order and
// lengths of the Knock calls.
double Track::NextNoise() {
    std::uint64_t z = (noise_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) / static_cast<double>(1ull << 53) * 2.0 - 1.0;
}

void Track::Knock(double start, double duration, double cutoffHz, double amp) {
    const std::size_t first = ToIndex(start);
    const std::size_t count = ToIndex(duration);
    // Smoothing factor for the cutoff: 1000 Hz at 22050 samples per second gives about 0.25, and a
    // higher cutoff moves it towards 1.
    const double k = 1.0 - std::exp(-kTwoPi * cutoffHz / kRate);
    double low1 = 0, low2 = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Two one-pole stages: a gentler slope than one, so the tap sounds woody, not hissy.
        low1 += k * (NextNoise() - low1);
        low2 += k * (low1 - low2);
        Add(first + i, amp * 3.0 * low2 * std::exp(-t / (0.25 * duration)) * Edges(t, duration, 0.001));
    }
}

void Track::Glide(double start, double duration, double from, double to, double amp) {
    const std::size_t first = ToIndex(start);
    const std::size_t count = ToIndex(duration);
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = from * std::pow(to / from, t / duration);
        // Phase is accumulated because the frequency changes with every sample; computing sin(2 *
        // pi * f * t) from the current f would give the wrong pitch. Halfway from 400 to 1600 Hz,
        // f is 800.
        phase += kTwoPi * f / kRate;
        const double swell = std::sin(std::numbers::pi * t / duration);
        Add(first + i, amp * swell * (std::sin(phase) + 0.25 * std::sin(2 * phase)));
    }
}

void Track::Normalise(double peak) {
    float loudest = 0;
    for (float s : samples_) loudest = std::max(loudest, std::abs(s));
    // A silent or empty buffer is left alone, which also avoids dividing by zero.
    if (loudest <= 0) return;
    const float gain = static_cast<float>(peak) / loudest;
    for (float& s : samples_) s *= gain;
}

void Track::WrapLoop(double loopSeconds) {
    const std::size_t length = ToIndex(loopSeconds);
    // With a 10 s loop, a tail sample at 10.2 s is added at 0.2 s. The modulo lets a tail longer
    // than the loop wrap repeatedly.
    for (std::size_t i = length; i < samples_.size(); ++i) samples_[i % length] += samples_[i];
    samples_.resize(length);
}

}  // namespace soundgen
