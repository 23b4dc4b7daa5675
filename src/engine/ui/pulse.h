// Pulse: its object breathes, growing by `amount` and back, a few breaths with still
// rests between them, then stays still until it is shown again. It shows still and takes
// its first breath only if the player lingers: a nudge to press, not part of the screen's
// opening, whose first frames are the costliest a page draws. Between breaths nothing
// changes, so a screen at rest draws no frames for it. Each breath is a tween on the
// game's clock; a paused game (time scale 0), or `allowed` saying no (a popup over the
// screen), settles the object at its own size at once and holds the next breath back.
//
//   start->AddComponent<engine::ui::Pulse>()->allowed = [] { return !AnyPopupOpen(); };
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/tween.h"

namespace engine::ui {

class Pulse : public Component {
  public:
    float amount = 0.05f;  // of the object's own scale
    float breathSeconds = 1.2f;
    float restSeconds = 2.4f;
    float firstBreathSeconds = 4.0f;  // after it shows
    int breathsPerShowing = 4;
    std::function<bool()> allowed;  // empty: always

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    bool breathing() const { return breath_.active(); }
    // Every breath of this showing taken: nothing more moves until it is shown again.
    bool resting() const { return !breathing() && breathsTaken_ >= breathsPerShowing; }

  private:
    void Settle();
    bool hasRestScale_ = false;
    Vec3 restScale_;
    int breathsTaken_ = 0;  // since it was last shown
    double untilNext_ = 0;
    TweenHandle breath_;
};

}  // namespace engine::ui
