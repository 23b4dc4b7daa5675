// The success popup: enters CLEAR, reveals the stars every 0.3 s, shows the stage reward
// and, on its next control, moves to the next stage (after an interstitial when due).
#pragma once

#include <array>
#include <functional>

#include "engine/core/animator.h"
#include "engine/core/ref.h"
#include "engine/core/task.h"
#include "engine/ui/graphics.h"
#include "game/ui/Popup.h"

class TimeInfo;
class ToggleEfx;

class PopupSuccess : public Popup {
  public:
    static PopupImportant Important() { return {"PopupSuccess", "Prefabs/Popup/PopupSuccess"}; }

    engine::Ref<TimeInfo> timeInfo;
    engine::Ref<engine::Animator> arrowAnim;
    std::array<engine::Ref<ToggleEfx>, 3> scoreImages;
    engine::Ref<engine::ui::Text> getCoinText;
    engine::Ref<engine::ui::Text> bonusValueText;
    engine::Ref<engine::ui::Text> bonusCoinText;
    engine::Ref<engine::ui::Text> coinText;
    int coinValue = 0;

    void init();
    engine::Task StarEffect(std::function<void(bool)> callback, int max, int activeIdx);
    void FinishEvent();
    void ChangeNextStage();
    void NextStage();

  private:
    static int ClearReward();
};
