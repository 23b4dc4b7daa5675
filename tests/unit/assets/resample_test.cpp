// The web's music is rendered at the desktop's rate and converted down: what must hold is
// that tones the new rate can carry come through, higher ones do not fold back, and a
// loop's seam stays seamless.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "tools/soundgen/resample.h"

namespace {

using soundgen::Resample;

std::vector<float> Sine(double hz, int rate, std::size_t count) {
    std::vector<float> out(count);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<float>(std::sin(2 * std::numbers::pi * hz * i / rate));
    return out;
}

// Largest gap between `got` and the ideal tone, over [from, to).
double WorstError(const std::vector<float>& got, double hz, int rate, std::size_t from, std::size_t to) {
    const auto ideal = Sine(hz, rate, got.size());
    double worst = 0;
    for (std::size_t i = from; i < to; ++i)
        worst = std::max(worst, std::abs(static_cast<double>(got[i] - ideal[i])));
    return worst;
}

double Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(s.size()));
}

TEST(Resample, KeepsWhatTheNewRateCarriesAndDropsWhatItCannot) {
    // One second: whole cycles of every tone, so the loop case has no seam of its own.
    const auto low = Resample(Sine(1000, 22050, 22050), 22050, 16000, true);
    ASSERT_EQ(low.size(), 16000u);
    EXPECT_LT(WorstError(low, 1000, 16000, 0, low.size()), 0.01);
    // 9 kHz is past 16 kHz's half: kept, it would come back as a 7 kHz alias.
    EXPECT_LT(Rms(Resample(Sine(9000, 22050, 22050), 22050, 16000, true)), 0.01);
}

TEST(Resample, ALoopRunsOnAcrossItsSeamAndAClipFadesInAtItsEdges) {
    const auto tone = Sine(500, 22050, 22050);
    const auto loop = Resample(tone, 22050, 16000, true);
    const auto clip = Resample(tone, 22050, 16000, false);
    EXPECT_LT(WorstError(loop, 500, 16000, 0, 8), 0.01);
    EXPECT_LT(WorstError(loop, 500, 16000, loop.size() - 8, loop.size()), 0.01);
    // Without the wrap the edge sees silence beyond it, which the filter smears in.
    EXPECT_GT(WorstError(clip, 500, 16000, 0, 8), 0.01);
    EXPECT_LT(WorstError(clip, 500, 16000, 100, clip.size() - 100), 0.01);
}

TEST(Resample, TheSameRateReturnsTheSamples) {
    const auto tone = Sine(440, 22050, 1000);
    EXPECT_EQ(Resample(tone, 22050, 22050, false), tone);
}

}  // namespace
