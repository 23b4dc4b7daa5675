// The success popup's "Claim xN" control: it stops the multiplier strip at the value it
// shows and, after a rewarded video, makes the clear pay N times its reward when the
// player moves on. The strip and the control show only while a video is loaded and the
// clear pays at all; a video that fails to show leaves the reward single.
//
// References are set by the success popup's template (content/prefabs/ui/ProgressPrefab.cpp).
#pragma once

#include <string>

#include "engine/core/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/graphics.h"

class ArrowAnimaionController;
class PopupSuccess;

namespace progress {

class ClaimControl : public engine::Component {
  public:
    engine::Ref<PopupSuccess> popup;
    engine::Ref<engine::Object> strip;  // the multiplier strip
    engine::Ref<ArrowAnimaionController> arrow;
    engine::Ref<engine::Animator> stripAnim;
    engine::Ref<engine::Object> claimBtn;
    engine::Ref<engine::ui::Text> claimText;

    enum class Phase { OFFER, WATCHING, CLAIMED, DECLINED };
    Phase phase = Phase::OFFER;
    int claimed = 1;

    void Update() override;
    void Click_Claim();

    static std::string Caption(int multiplier) { return "Claim x" + std::to_string(multiplier); }

  private:
    bool Offerable() const;
    void ShowClaimedReward();
};

}  // namespace progress
