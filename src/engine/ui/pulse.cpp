/*
 * Update runs a countdown on the game's clock and starts one scale tween at a time, while Settle
 * is the shared way back to the remembered scale.
 */
#include "engine/ui/pulse.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine::ui {

namespace {
constexpr float kPi = 3.14159265f;
}  // namespace

void Pulse::OnEnable() {
    if (!hasRestScale_) {
        restScale_ = object().localScale();
        hasRestScale_ = true;
    }
    breathsTaken_ = 0;
    untilNext_ = firstBreathSeconds;
}

void Pulse::OnDisable() {
    Settle();
}

void Pulse::Settle() {
    breath_.Kill();
    if (hasRestScale_) object().SetLocalScale(restScale_);
}

void Pulse::Update() {
    const bool held = world().time().timeScale() <= 0 || (allowed && !allowed());
    if (held) {
        if (breath_.active() || object().localScale() != restScale_) Settle();
        // A hold restarts the wait, so the next breath comes restSeconds after it lifts, even if
        // the first was still pending.
        untilNext_ = restSeconds;
        return;
    }
    if (breath_.active() || breathsTaken_ >= breathsPerShowing) return;
    untilNext_ -= world().time().deltaTime();
    if (untilNext_ > 0) return;
    ++breathsTaken_;
    // The countdown stands still during a breath, so by default starts lie about 1.2 + 2.4 = 3.6
    // seconds apart.
    untilNext_ = restSeconds;
    // A sine swell is its own ease in and out; the tween's easing stays linear.
    breath_ = world()
                  .tweens()
                  .To(&object(), breathSeconds,
                      [o = &object(), rest = restScale_, amount = amount](float t) {
                          o->SetLocalScale(rest * (1 + amount * std::sin(kPi * t)));
                      })
                  .SetEase(Ease::Linear);
}

}  // namespace engine::ui
