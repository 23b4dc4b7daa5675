// Small additive/FM synthesiser for the sound generator. A Track is a mono float
// buffer; instruments add notes into it. Noise comes from a seeded generator, so a
// clip renders to the same samples every run.
#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

inline constexpr int kRate = 22050;

enum class Voice {
    Wood,  // marimba-like bar: quick attack, inharmonic partials that die fast
    Bell,  // soft FM bell for success sounds
    Keys,  // mellow FM electric piano for chords and melody
    Pad,   // slow detuned sines under the music
    Bass,  // round low pluck
};

class Track {
  public:
    explicit Track(double seconds, std::uint64_t seed = 1);

    void Note(Voice voice, double start, double freq, double duration, double amp);
    // Filtered noise burst: the body of wooden taps and knocks.
    void Knock(double start, double duration, double cutoffHz, double amp);
    // A sine whose pitch glides exponentially from `from` to `to`.
    void Glide(double start, double duration, double from, double to, double amp);

    // Scales so the loudest sample sits at `peak` (below full scale, so nothing clips).
    void Normalise(double peak);
    // Folds everything past `loopSeconds` back onto the start so the clip loops seamlessly.
    void WrapLoop(double loopSeconds);

    const std::vector<float>& Samples() const { return samples_; }

  private:
    double NextNoise();
    void Add(std::size_t index, double value);

    std::vector<float> samples_;
    std::uint64_t noise_;
};

// Equal-tempered pitch of a MIDI note number (69 = A 440 Hz).
double Midi(int note);

}  // namespace soundgen
