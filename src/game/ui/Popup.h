// Popup: base of every dialog opened through PopupManager.
//
// Close controls call CloseBtn(own name) for the animated close (the popup is destroyed
// when its "CloseAnimation" reports its end) or CloseBtnNow(own name) to close at once.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/ui/PopupImportant.h"

namespace engine {
class Object;
}

class Popup : public engine::Component {
  public:
    static PopupImportant Important() { return {"Popup", "Prefabs/Popup/Popup"}; }

    // The element whose animator holds the state "CloseAnimation".
    engine::Ref<engine::Object> PopupAnimationBackground;

    virtual void CloseBtnNow(const std::string& PopupName);
    virtual void CloseBtn(const std::string& PopupName);
    void Click();
};
