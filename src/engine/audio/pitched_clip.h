// A clip played higher or lower: the same samples at a sample rate `pitch` times the
// clip's, so every output plays it `pitch` times faster and higher (2 is an octave up)
// without a resampler of its own.
//
//   auto higher = engine::PitchedCopy(*clip, 1.5f);   // a fifth up, two thirds as long
#pragma once

#include <memory>

#include "engine/audio/audio.h"

namespace engine {

// nullptr when the clip has no samples or the pitch is not a positive number.
std::shared_ptr<AudioClip> PitchedCopy(const AudioClip& clip, float pitch);

}  // namespace engine
