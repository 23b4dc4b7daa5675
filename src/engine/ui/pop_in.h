// PopIn: each time its object is shown, it grows from a fraction of its size to its own
// with a small overshoot, on the game's clock (it stands still while the game is paused).
//
//   star->AddComponent<engine::ui::PopIn>();          // stars, badges, reward figures
//   banner->AddComponent<engine::ui::PopIn>()->delay = 0.3f;   // after something else plays
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::ui {

class PopIn : public Component {
  public:
    float duration = 0.28f;
    float startScale = 0.2f;  // of the object's own scale
    float delay = 0;          // seconds it waits at its start scale before growing
    void OnEnable() override;

  private:
    bool hasRestScale_ = false;
    Vec3 restScale_;
};

}  // namespace engine::ui
