// Frame clock. Time accumulates in integer microseconds so that ten frames of 0.1 s
// add up to exactly 1 s: a wait of 1 s started at t resumes on the first frame whose
// scaled time is >= t + 1 s. Scaled time stops at time scale 0; unscaled time never does.
#pragma once

#include <cstdint>

namespace engine {

class Time {
  public:
    double deltaTime() const { return deltaMicros_ * 1e-6; }
    double unscaledDeltaTime() const { return unscaledDeltaMicros_ * 1e-6; }
    double time() const { return scaledMicros_ * 1e-6; }
    double unscaledTime() const { return unscaledMicros_ * 1e-6; }
    double realtimeSinceStartup() const { return unscaledTime(); }
    double timeScale() const { return timeScale_; }
    void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }
    std::int64_t frameCount() const { return frameCount_; }

    std::int64_t scaledMicros() const { return scaledMicros_; }
    std::int64_t unscaledMicros() const { return unscaledMicros_; }

    static std::int64_t ToMicros(double seconds);

    // Called by World::Tick at the start of a frame.
    void Advance(double unscaledSeconds);

  private:
    std::int64_t deltaMicros_ = 0;
    std::int64_t unscaledDeltaMicros_ = 0;
    std::int64_t scaledMicros_ = 0;
    std::int64_t unscaledMicros_ = 0;
    std::int64_t frameCount_ = 0;
    double timeScale_ = 1.0;
};

}  // namespace engine
