/*
 * Reads a stored flag in Awake and loads one of two scenes by its value.
 */
#include "game/flow/BridgeManager.h"

#include "engine/core/world.h"
#include "game/flow/PrefKeys.h"

namespace common {

void BridgeManager::Awake() {
    engine::PrefStore& prefs = world().prefs();
    if (prefs.GetInt(PrefKeys::FIRST_RUN, PrefKeys::FIRST_RUN_DEFAULT) != 0) {
        world().LoadScene(logoSceneName);
        return;
    }
    // Stored before the game scene loads, so later launches take the branch above.
    prefs.SetInt(PrefKeys::FIRST_RUN, 1);
    prefs.Save();
    world().LoadScene(gameSceneName);
}

}  // namespace common
