// The add-time notice: opened when the add-time budget is empty. It pauses the game
// (time scale 0) and offers a rewarded video worth 5 more uses; closing resumes through
// the "Ready"/"Start!" countdown.
#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "game/ui/Popup.h"

class PopupNotice : public Popup {
  public:
    static PopupImportant Important() { return {"PopupNotice", "Prefabs/Popup/PopupNotice"}; }
    static constexpr int kRewardUses = 5;

    engine::Ref<engine::Object> MainText;
    engine::Ref<engine::Object> NoADText;
    engine::Ref<engine::Object> ADBtn;
    engine::Ref<engine::Object> NoBtn;
    engine::Ref<engine::Object> YesBtn;

    void init();
    void Click_No() { ClickEvent(); }
    void ClickEvent();
    void Click_AD();
};
