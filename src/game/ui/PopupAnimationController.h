// Receives the animation events of a popup's own animator: the end of the closing
// animation destroys the popup named by PopupManager::CurrentPopupState.
// Put it on the same object as the Animator; it routes the animator's events
// "OnAnimationEnd" and "OnAnimationStart" to the handlers below.
#pragma once

#include "engine/core/component.h"

class PopupAnimationController : public engine::Component {
  public:
    void Awake() override;
    void OnAnimationEnd();
    void OnAnimationStart() {}
};
