// Removes a particle effect once it and its children have finished (or only hides it).
#pragma once

#include "engine/core/component.h"
#include "engine/core/task.h"

namespace common {

class ParticleAutoDestroy : public engine::Component {
  public:
    bool OnlyDeactivate = false;

    void OnEnable() override;

  private:
    engine::Task CheckIfAlive();
    bool AnyAlive() const;
};

}  // namespace common
