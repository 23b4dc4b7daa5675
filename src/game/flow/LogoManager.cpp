/*
 * Waits in a coroutine for the set delay, then loads the game scene once.
 */
#include "game/flow/LogoManager.h"

#include "engine/core/world.h"

namespace common {

void LogoManager::Start() {
    StartCoroutine(ChangeScene(), "ChangeScene");
}

engine::Task LogoManager::ChangeScene() {
    co_await engine::Wait(changeTime);
    world().LoadScene(gameSceneName);
}

}  // namespace common
