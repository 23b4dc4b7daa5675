// AwayPause: the stage clock stops whenever the player cannot be playing: a full-screen ad
// is up (as a phone suspends the app under one), the page or window is hidden or has lost
// focus, a question is put to the player over the game, or the phone is held sideways. A stage in play is
// paused when that begins and resumes through the "Ready" / "Start!" count-down when it ends; a count-down
// that would reach play meanwhile pauses instead.
#pragma once

#include <memory>

#include "engine/core/component.h"

namespace sdk::ads {
class MediationSdk;
}
class InGameUI;

class AwayPause : public engine::Component {
  public:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    bool Away() const;
    // Called instead of entering play while away.
    void HoldOff(InGameUI& ui);
    // The keyboard's back/escape key: the pause panel, as the pause control opens it.
    // Safe from a window callback: the press is handled at the start of the next frame.
    static void PressBack(engine::World& world);
    static void PressBackNow();

  private:
    InGameUI* Screen();
    void ComeBack();
    void Subscribe();
    bool subscribed_ = false;

    std::shared_ptr<sdk::ads::MediationSdk> sdk_;
    int tokens_[5] = {};
    bool adShowing_ = false;
    bool wasAway_ = false;
    bool pausedByAway_ = false;
};
