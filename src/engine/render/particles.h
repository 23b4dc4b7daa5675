// Particles of a playing ParticleSystem, as a pure function of its elapsed time: each
// particle's birth, direction, speed, size, spin and colour come from a hash of its index,
// so a burst looks the same every time and needs no per-frame state in the renderer.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/particle_look.h"

namespace engine::render {

struct Particle {
    Vec3 offset;   // from the system's position, world units
    float size;    // world units
    float alpha;   // 0..1
    float angle;   // radians, in the screen plane
    float tumble;  // -1..1: how much of its width a strip turns to the camera
    Color color;   // before the alpha
};

// What a system is playing, beside its look.
struct Burst {
    int maxParticles = 30;
    float duration = 1.0f;
    bool loop = false;
    float scale = 1.0f;
    Color color = Color::White();
};

// Particles alive at `elapsed` seconds. Looping systems spawn their particles spread over
// the duration and keep doing so.
std::vector<Particle> ParticlesAt(const ParticleLook& look, const Burst& burst, float elapsed);
// The same into `out`, which keeps its capacity from frame to frame.
void ParticlesAt(const ParticleLook& look, const Burst& burst, float elapsed, std::vector<Particle>& out);

}  // namespace engine::render
