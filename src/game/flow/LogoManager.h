// Controller of the logo scene: after `changeTime` seconds of game time, the game scene.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/task.h"

namespace common {

class LogoManager : public engine::Component {
  public:
    std::string gameSceneName = "3_Game";
    float changeTime = 2;

    void Start() override;

  private:
    engine::Task ChangeScene();
};

}  // namespace common
