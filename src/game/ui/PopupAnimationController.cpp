/*
 * Passes the animator's events on to the popup's handlers; without an Animator on the object,
 * nothing is connected.
 */
#include "game/ui/PopupAnimationController.h"

#include "engine/core/animator.h"
#include "engine/core/object.h"
#include "game/ui/PopupManager.h"

void PopupAnimationController::Awake() {
    auto* anim = GetComponent<engine::Animator>();
    if (!anim) return;
    anim->onEvent = [this](const std::string& name) {
        if (name == "OnAnimationEnd") OnAnimationEnd();
        if (name == "OnAnimationStart") OnAnimationStart();
    };
}

void PopupAnimationController::OnAnimationEnd() {
    // The name is read when the animation ends, so a change made to it meanwhile decides which
    // popup goes.
    if (PopupManager* pm = PopupManager::Instance()) pm->PopupDestroy(pm->CurrentPopupState);
}
