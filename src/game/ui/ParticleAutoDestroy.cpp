/*
 * Polls a particle effect from the moment it is enabled and destroys or deactivates its object
 * once nothing in it plays.
 */
#include "game/ui/ParticleAutoDestroy.h"

#include "engine/core/drawables.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace common {

void ParticleAutoDestroy::OnEnable() {
    if (!GetComponent<engine::ParticleSystem>()) return;
    StartCoroutine(CheckIfAlive(), "CheckIfAlive");
}

bool ParticleAutoDestroy::AnyAlive() const {
    for (auto* ps : object().GetComponentsInChildren<engine::ParticleSystem>(true))
        if (ps->isPlaying()) return true;
    return false;
}

engine::Task ParticleAutoDestroy::CheckIfAlive() {
    while (true) {
        // Waiting comes before the first test, so the effect has half a second to start; its end
        // may be noticed that much late.
        co_await engine::Wait(0.5);
        if (AnyAlive()) continue;
        if (OnlyDeactivate) {
            object().SetActive(false);
        } else {
            world().Destroy(&object());
        }
        co_return;
    }
}

}  // namespace common
