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
    return static_cast<float>(x & 0xFFFFFFu) / static_cast<float>(0x1000000);
}

constexpr float kGravity = -2.5f;
constexpr float kPi = 3.14159265f;
}  // namespace

std::vector<Particle> ParticlesAt(int maxParticles, float duration, float elapsed, bool loop, float scale) {
    std::vector<Particle> out;
    ParticlesAt(maxParticles, duration, elapsed, loop, scale, out);
    return out;
}

void ParticlesAt(int maxParticles, float duration, float elapsed, bool loop, float scale,
                 std::vector<Particle>& out) {
    out.clear();
    if (maxParticles <= 0 || duration <= 0 || elapsed < 0) return;
    float life = duration * 0.8f;
    for (int i = 0; i < maxParticles; ++i) {
        auto id = static_cast<std::uint32_t>(i);
        float spawn = loop ? duration * Hash01(id, 1) : 0.0f;
        float t = elapsed - spawn;
        if (loop && t < 0) continue;
        if (loop) t = std::fmod(t, duration);
        float lifeOfThis = life * (0.6f + 0.4f * Hash01(id, 2));
        if (t < 0 || t > lifeOfThis) continue;
        float angle = 2 * kPi * Hash01(id, 3);
        float speed = (1.0f + 1.5f * Hash01(id, 4)) * scale;
        Vec3 dir{std::cos(angle), std::sin(angle) * 0.8f + 0.6f, -0.2f};
        float k = t / lifeOfThis;
        out.push_back({dir * (speed * t) + Vec3{0, 0.5f * kGravity * t * t * scale, 0},
                       (0.08f + 0.06f * Hash01(id, 5)) * scale * (1.0f - 0.5f * k),
                       std::clamp(1.0f - k, 0.0f, 1.0f)});
    }
}

}  // namespace engine::render
