/*
 * Offers two ways to close a popup: CloseBtnNow destroys it through PopupManager at once, while
 * CloseBtn only starts the animation and leaves the destruction to PopupAnimationController.
 */
#include "game/ui/Popup.h"

#include "engine/core/animator.h"
#include "engine/core/object.h"
#include "game/ui/PopupManager.h"
#include "game/ui/SoundManager.h"

void Popup::CloseBtnNow(const std::string& PopupName) {
    if (PopupManager* pm = PopupManager::Instance()) pm->PopupDestroy(PopupName);
    Click();
}

void Popup::CloseBtn(const std::string& PopupName) {
    if (engine::Object* bg = PopupAnimationBackground.get())
        if (auto* anim = bg->GetComponent<engine::Animator>()) anim->Play("CloseAnimation");
    // Tells the animation's end handler which popup to destroy.
    if (PopupManager* pm = PopupManager::Instance()) pm->CurrentPopupState = PopupName;
    Click();
}

void Popup::Click() {
    common::SoundManager::instance()->PlaySFX("Button", false);
}
