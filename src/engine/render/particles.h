// Particles of a playing ParticleSystem, as a pure function of its elapsed time: each
// particle's direction, speed and size come from a hash of its index, so a burst looks
// the same every time and needs no per-frame state in the renderer.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine::render {

struct Particle {
    Vec3 offset;  // from the system's position, world units
    float size;   // world units
    float alpha;  // 0..1
};

// Particles alive at `elapsed` seconds of a system of `duration` seconds. Looping systems
// spawn their particles spread over the duration and keep doing so.
std::vector<Particle> ParticlesAt(int maxParticles, float duration, float elapsed, bool loop, float scale);
// The same into `out`, which keeps its capacity from frame to frame.
void ParticlesAt(int maxParticles, float duration, float elapsed, bool loop, float scale,
                 std::vector<Particle>& out);

}  // namespace engine::render
