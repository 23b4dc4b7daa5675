// The failure popup: enters FAILED and offers retry (after an interstitial when due) and,
// when a rewarded video can be offered, continue with 30 more seconds on the same board.
#pragma once

#include "engine/core/ref.h"
#include "engine/ui/controls.h"
#include "game/ui/Popup.h"

class TimeInfo;

class PopupFail : public Popup {
  public:
    static PopupImportant Important() { return {"PopupFail", "Prefabs/Popup/PopupFail"}; }
    static constexpr float kContinueSeconds = 30;

    engine::Ref<TimeInfo> timeInfo;
    engine::Ref<engine::ui::Button> continueBtn;
    engine::Ref<engine::ui::Button> retryBtn;
    engine::Ref<engine::ui::Button> retryAlterBtn;

    void init();
    void Click_Retry();
    void Click_Continue();
    void StageRetry();
    void StageContinue();
};
