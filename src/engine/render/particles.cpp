/*
 * Works out the live particles of a burst from scratch for one moment in time. ParticlesAt walks
 * the particle indexes, gets each one's random fractions from SeedsOf, decides from its birth and
 * lifetime whether it is alive, and passes the live ones to At. At evaluates motion, size, fade
 * and colour in closed form instead of stepping them, so elapsed time may jump or run backwards
 * between calls.
 */
#include "engine/render/particles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::render {

namespace {
float Hash01(std::uint32_t i, std::uint32_t salt) {
    std::uint32_t x = i * 0x9E3779B1u + salt * 0x85EBCA77u;
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    x *= 0x297A2D39u;
    x ^= x >> 15;
    // Keeps 24 bits, which a float holds exactly, so the result lies in 0..1 with 1 itself
    // excluded.
    return static_cast<float>(x & 0xFFFFFFu) / static_cast<float>(0x1000000);
}

float Between(float lo, float hi, float u) {
    return lo + (hi - lo) * u;
}

constexpr float kPi = 3.14159265f;
constexpr float kDegToRad = kPi / 180.0f;

// Distance travelled along one axis from speed v under acceleration g, with air drag d
// pulling the speed towards g / d.
float Travel(float v, float g, float d, float t) {
    if (d <= 0) return v * t + 0.5f * g * t * t;
    const float terminal = g / d;
    // For v = 0, g = -10, d = 2, t = 1 the terminal speed is -5 and the result about -2.84,
    // against -5 without drag.
    return (v - terminal) * (1.0f - std::exp(-d * t)) / d + terminal * t;
}

struct Seeds {
    float birth, life, direction, speed, size, spin, colour, phase, place[3];
};

// Each property has its own salt; sharing one would tie two properties together, and renumbering
// them changes how existing effects look.
Seeds SeedsOf(std::uint32_t id) {
    return {Hash01(id, 1), Hash01(id, 2), Hash01(id, 3),
            Hash01(id, 4), Hash01(id, 5), Hash01(id, 6),
            Hash01(id, 7), Hash01(id, 8), {Hash01(id, 9), Hash01(id, 10), Hash01(id, 11)}};
}

Particle At(const ParticleLook& look, const Burst& burst, const Seeds& s, float t, float lifeOfThis) {
    const float scale = burst.scale;
    const float k = t / lifeOfThis;
    // The spread is centred on the direction: 90 degrees with a spread of 40 gives headings from
    // 70 to 110.
    const float heading = (look.directionDeg + look.spreadDeg * (s.direction - 0.5f)) * kDegToRad;
    const float speed = Between(look.speedMin, look.speedMax, s.speed) * scale;
    const Vec3 v = (Vec3{std::cos(heading), std::sin(heading) * look.flattenY, 0} + look.push) * speed;
    const Vec3 start{look.emitBox.x * (s.place[0] - 0.5f), look.emitBox.y * (s.place[1] - 0.5f),
                     look.emitBox.z * (s.place[2] - 0.5f)};
    const float g = look.gravity * scale;
    Vec3 offset = start * scale + Vec3{Travel(v.x, 0, look.drag, t), Travel(v.y, g, look.drag, t),
                                       Travel(v.z, 0, look.drag, t)};
    const float phase = 2 * kPi * s.phase;
    if (look.flutter > 0) offset.x += look.flutter * scale * std::sin(phase + t * 2 * kPi * 1.3f);

    float size = Between(look.sizeMin, look.sizeMax, s.size) * scale * (1.0f - look.shrink * k);
    if (look.twinkleHz > 0) size *= 0.75f + 0.25f * std::sin(phase + t * 2 * kPi * look.twinkleHz);
    // Negative until fadeFrom is reached, which the clamp below turns into full alpha. With
    // fadeFrom 0.6 and k = 0.8 the fade is 0.5.
    const float fade = look.fadeFrom < 1 ? (k - look.fadeFrom) / (1.0f - look.fadeFrom) : 0.0f;
    const float spin = look.spinMax * (2 * s.spin - 1) * 2 * kPi;
    Color colour = burst.color;
    if (look.paletteSize > 0) {
        const int n = std::min(look.paletteSize, static_cast<int>(look.palette.size()));
        colour = look.palette[static_cast<size_t>(std::min(n - 1, static_cast<int>(s.colour * n)))];
    }
    return {offset,
            size,
            std::clamp(1.0f - std::max(fade, 0.0f), 0.0f, 1.0f),
            phase + spin * t,
            look.shape == ParticleLook::Shape::Confetti ? std::cos(phase * 1.7f + t * 2 * kPi * 1.1f) : 1.0f,
            colour};
}
}  // namespace

std::vector<Particle> ParticlesAt(const ParticleLook& look, const Burst& burst, float elapsed) {
    std::vector<Particle> out;
    ParticlesAt(look, burst, elapsed, out);
    return out;
}

void ParticlesAt(const ParticleLook& look, const Burst& burst, float elapsed, std::vector<Particle>& out) {
    out.clear();
    const float duration = burst.duration;
    if (burst.maxParticles <= 0 || duration <= 0 || elapsed < 0) return;
    const float life = duration * look.life;
    for (int i = 0; i < burst.maxParticles; ++i) {
        const Seeds s = SeedsOf(static_cast<std::uint32_t>(i));
        const float spawn = duration * s.birth * (burst.loop ? 1.0f : look.birthSpread);
        float t = elapsed - spawn;
        if (t < 0) continue;
        // Turns the time since first birth into the age within the current cycle: duration 2,
        // spawn 0.5 and elapsed 5 give 4.5, then 0.5. A looping particle is therefore reborn with
        // the same seeds once per duration.
        if (burst.loop) t = std::fmod(t, duration);
        const float lifeOfThis = life * (1.0f - look.lifeJitter * s.life);
        // Rejecting a lifetime of zero or less also protects the division by it in At.
        if (lifeOfThis <= 0 || t > lifeOfThis) continue;
        out.push_back(At(look, burst, s, t, lifeOfThis));
    }
}

}  // namespace engine::render
