// ParticleLook: how the particles of a ParticleSystem are born, fly and are drawn. The
// particles are a pure function of the system's elapsed time (see engine/render/particles.h),
// so a look is all the state a burst has: it freezes with the game's clock and costs nothing
// once it has played.
//
//   ps->look.shape = ParticleLook::Shape::Sparkle;
//   ps->look.spreadDeg = 120;          // a fan upwards instead of every direction
//   ps->Play();
//
// Lengths are world units at a system scale of 1; the renderer multiplies them by the
// system's scale (its object's world x scale).
#pragma once

#include <array>

#include "engine/core/math.h"

namespace engine {

struct ParticleLook {
    enum class Shape {
        Dot,       // a plain square
        Sparkle,   // a four-pointed glint that twinkles as it turns
        Confetti,  // a paper strip that spins and tumbles
    };
    Shape shape = Shape::Dot;

    float life = 0.8f;        // longest life, as a share of the system's duration
    float lifeJitter = 0.4f;  // the share of that life a particle may lose
    float birthSpread = 0;    // share of the duration over which a burst is born (0: at once)
    Vec3 emitBox{0, 0, 0};    // where particles start: a box of this size centred on the system

    // Starting velocity: a speed in a fan of directions in the x-y plane, plus a fixed part.
    float directionDeg = 90;  // centre of the fan, 0 pointing along +x, 90 along +y
    float spreadDeg = 360;    // width of the fan
    float speedMin = 1.0f;
    float speedMax = 2.5f;
    float flattenY = 0.8f;      // vertical share of the fan's speed
    Vec3 push{0, 0.6f, -0.2f};  // added to each direction before the speed scales it
    float gravity = -2.5f;
    float drag = 0;     // per second: air slows the particle towards the speed gravity allows
    float flutter = 0;  // sideways sway of a falling strip

    float sizeMin = 0.08f;
    float sizeMax = 0.14f;
    float shrink = 0.5f;  // share of the size lost over a life
    float fadeFrom = 0;   // share of a life after which the particle fades out
    float spinMax = 0;    // turns a second, either way
    float twinkleHz = 0;  // glints brighten and dim this often
    std::array<Color, 6> palette{};
    int paletteSize = 0;  // 0: every particle in the system's start colour
};

}  // namespace engine
