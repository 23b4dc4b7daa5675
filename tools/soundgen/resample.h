// Sample-rate conversion for the web's smaller copies of the clips.
#pragma once

#include <vector>

namespace soundgen {

// Band-limited (windowed-sinc) conversion from `fromRate` to `toRate`: what lies above
// the new rate's half is filtered out rather than folded back as aliases. A `loop` is
// treated as endless, so its end still runs into its start without a click.
std::vector<float> Resample(const std::vector<float>& samples, int fromRate, int toRate, bool loop);

}  // namespace soundgen
