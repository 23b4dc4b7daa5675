/*
 * Runs one coroutine that plays a sound, starts a background scene load and polls it until it is
 * done, with the scene switch held back until the minimum time is reached.
 */
#include "game/flow/BIManager.h"

#include "engine/core/world.h"
#include "game/common/CoroutineStarter.h"
#include "game/ui/SoundManager.h"

namespace common {

void BIManager::Start() {
    StartCoroutine(Co_Loading(), "Co_Loading");
}

engine::Task BIManager::Co_Loading() {
    co_await CoroutineStarter::WaitFor200ms;
    SoundManager::instance()->PlaySFX("Intro_Jingle", false);
    auto op = world().LoadSceneAsync(SceneName);
    // Set before the first wait in the loop, so a quick load cannot switch scenes early.
    op->allowSceneActivation = false;
    while (!op->isDone) {
        time = static_cast<float>(world().time().realtimeSinceStartup());
        // The clock runs from launch, so a slow launch shortens the hold.
        if (time >= minLoadingTime) op->allowSceneActivation = true;
        co_await CoroutineStarter::WaitFor0ms;
    }
}

}  // namespace common
