#include "tools/soundgen/resample.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace soundgen {
namespace {

constexpr double kPi = std::numbers::pi;
// Taps either side of an output sample, in input samples: a steep enough edge that the
// passband keeps what the new rate can carry.
constexpr int kHalfWidth = 32;
// Cut-off as a share of the new rate's half: the window's transition band sits below it.
constexpr double kCutoffShare = 0.9;

double Sinc(double x) {
    return x == 0.0 ? 1.0 : std::sin(kPi * x) / (kPi * x);
}

double Blackman(double x) {  // x in [-1, 1]
    return 0.42 + 0.5 * std::cos(kPi * x) + 0.08 * std::cos(2 * kPi * x);
}

}  // namespace

std::vector<float> Resample(const std::vector<float>& samples, int fromRate, int toRate, bool loop) {
    if (fromRate == toRate || samples.empty() || fromRate <= 0 || toRate <= 0) return samples;
    const auto n = static_cast<long>(samples.size());
    const double step = static_cast<double>(fromRate) / toRate;  // input samples per output sample
    // Cycles per input sample; below the input's own half when the rate goes up.
    const double cutoff = 0.5 * kCutoffShare * std::min(1.0, 1.0 / step);
    const auto outCount = static_cast<std::size_t>(std::llround(static_cast<double>(n) / step));
    std::vector<float> out(outCount);
    for (std::size_t i = 0; i < outCount; ++i) {
        const double at = static_cast<double>(i) * step;
        const auto centre = static_cast<long>(std::floor(at));
        double sum = 0;
        for (long k = centre - kHalfWidth + 1; k <= centre + kHalfWidth; ++k) {
            long index = k;
            if (loop) {
                index = ((k % n) + n) % n;
            } else if (k < 0 || k >= n) {
                continue;
            }
            const double offset = at - static_cast<double>(k);
            const double tap = 2 * cutoff * Sinc(2 * cutoff * offset) * Blackman(offset / kHalfWidth);
            sum += tap * samples[static_cast<std::size_t>(index)];
        }
        out[i] = static_cast<float>(sum);
    }
    return out;
}

}  // namespace soundgen
