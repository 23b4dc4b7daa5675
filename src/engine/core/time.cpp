/*
 * Rounds each frame's length to whole microseconds and adds it to two running clocks, one of them
 * multiplied by the time scale.
 */
#include "engine/core/time.h"

#include <cmath>

namespace engine {

std::int64_t Time::ToMicros(double seconds) {
    return static_cast<std::int64_t>(std::llround(seconds * 1e6));
}

void Time::Advance(double unscaledSeconds) {
    // A negative step counts as 0, so neither clock runs backwards.
    if (unscaledSeconds < 0) unscaledSeconds = 0;
    unscaledDeltaMicros_ = ToMicros(unscaledSeconds);
    deltaMicros_ = ToMicros(unscaledSeconds * timeScale_);
    unscaledMicros_ += unscaledDeltaMicros_;
    scaledMicros_ += deltaMicros_;
    ++frameCount_;
}

}  // namespace engine
