// Controller of the first scene: the very first launch goes straight to the game scene,
// every later one through the logo scene.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace common {

class BridgeManager : public engine::Component {
  public:
    std::string logoSceneName = "1_Logo";
    std::string gameSceneName = "3_Game";

    void Awake() override;
};

}  // namespace common
