// Loading screen: loads `SceneName` in the background and lets it replace this screen
// once loading is done and at least `minLoadingTime` seconds have passed since launch.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/task.h"

namespace common {

class BIManager : public engine::Component {
  public:
    float minLoadingTime = 1.3f;
    std::string SceneName = "3_Game";
    float time = 0;

    void Start() override;

  private:
    engine::Task Co_Loading();
};

}  // namespace common
