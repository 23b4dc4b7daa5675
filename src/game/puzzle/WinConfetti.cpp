#include "game/puzzle/WinConfetti.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/events.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace {

// In front of the board by this much (world units), so the strips pass before the books.
constexpr float kBeforeBoard = 6.0f;
// Half the view's height at the burst for which its look is set: a nearer camera (fewer
// rows) gets a smaller burst, so the strips keep their size and fall on the screen.
constexpr float kReferenceHalfHeight = 5.0f;
constexpr float kDeg2Rad = 3.14159265f / 180.0f;

void SetConfetti(engine::ParticleSystem& ps) {
    using Look = engine::ParticleLook;
    ps.duration = WinConfetti::kSeconds;
    ps.maxParticles = 90;
    Look& l = ps.look;
    l.shape = Look::Shape::Confetti;
    l.life = 1.0f;
    l.lifeJitter = 0.3f;
    l.birthSpread = 0.15f;
    l.directionDeg = -90;
    l.spreadDeg = 70;
    l.speedMin = 1.0f;
    l.speedMax = 3.5f;
    l.flattenY = 1.0f;
    l.push = {0, 0, 0};
    l.gravity = -9.0f;
    l.drag = 1.6f;
    l.flutter = 0.25f;
    l.sizeMin = 0.22f;
    l.sizeMax = 0.34f;
    l.shrink = 0;
    l.fadeFrom = 0.75f;
    l.spinMax = 1.5f;
    l.palette = {engine::Color{0.95f, 0.33f, 0.38f, 1}, engine::Color{1.0f, 0.78f, 0.2f, 1},
                 engine::Color{0.3f, 0.75f, 0.45f, 1},  engine::Color{0.3f, 0.6f, 0.95f, 1},
                 engine::Color{0.75f, 0.45f, 0.9f, 1},  engine::Color{1.0f, 0.97f, 0.9f, 1}};
    l.paletteSize = 6;
}

}  // namespace

void WinConfetti::Start() {
    world().events().AddListener("GAME_FINISH", this, [this](const std::string& data) {
        if (data == "GAME_CLEAR") Play();
    });
}

engine::ParticleSystem* WinConfetti::MakeBurst() {
    engine::Camera* cam = camera.get();
    if (!cam) return nullptr;
    engine::Object* o = world().CreateObject("Confetti", &cam->object());
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    SetConfetti(*ps);
    burst_ = ps;
    return ps;
}

// Placed on each win: the board builder moves the camera by row count.
void WinConfetti::Play() {
    engine::ParticleSystem* ps = burst_ ? burst_.get() : MakeBurst();
    const engine::Camera* cam = camera.get();
    if (!ps || !cam) return;
    const engine::Object& eye = cam->object();
    const engine::Vec3 ahead = eye.rotation().Rotate({0, 0, 1});
    const float toBoard = std::fabs(ahead.z) > 1e-3f ? -eye.position().z / ahead.z : 75.0f;
    const float d = std::max(1.0f, toBoard - kBeforeBoard);
    const float halfHeight = d * std::tan(cam->fieldOfView * 0.5f * kDeg2Rad);
    const float halfWidth = halfHeight * cam->aspect();
    const float scale = std::max(halfHeight / kReferenceHalfHeight, 0.05f);
    ps->object().SetLocalPosition({0, halfHeight * 1.05f, d});
    ps->object().SetLocalScale({scale, scale, scale});
    ps->look.emitBox = engine::Vec3{halfWidth * 2.2f, halfHeight * 0.08f, 1.0f} * (1.0f / scale);
    ps->Play();
}
