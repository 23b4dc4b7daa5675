// Settles a cleared stage when the player moves on: the coin reward, the best stars and
// the stage advance, written in one commit of the preference store.
//
//   int credited = progress::StageClear::Settle(stage, stars, stageCount);
//
// A stage cleared on the way forward always pays its reward (times a claimed multiplier)
// and advances by the usual rule. A stage replayed from the map pays only when it beats
// its best stars, and returns to the stage the player had reached. A clear without stars
// pays nothing.
#pragma once

#include "game/puzzle/StageData.h"

namespace progress {

class StageClear {
  public:
    // The coins a clear of `stage` is worth once.
    static int Reward(const StageData& stage);
    // Whether a clear of the current stage with `stars` would pay now.
    static bool Pays(int stars);
    // Returns the coins credited. `stage` is the cleared record (nullptr pays nothing).
    static int Settle(const StageData* stage, int stars, int stageCount);
};

}  // namespace progress
