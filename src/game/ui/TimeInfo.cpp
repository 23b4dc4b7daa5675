#include "game/ui/TimeInfo.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/ui/UiFormat.h"

void TimeInfo::Awake() {
    if (auto* e = effect.get()) e->SetActive(false);
}

void TimeInfo::Set_Timer(float value) {
    if (auto* t = timeText.get()) t->text = "Time : " + ui_format::Rounded(value);
}

void TimeInfo::DoEffect() {
    auto* e = effect.get();
    if (!e) return;
    e->SetActive(false);
    e->SetActive(true);
    flashLeft_ = kFlashSeconds;
}

// The highlight is a flash, not a state: it goes after its moment, also in frozen time.
void TimeInfo::Update() {
    if (flashLeft_ <= 0) return;
    flashLeft_ -= static_cast<float>(world().time().unscaledDeltaTime());
    if (flashLeft_ > 0) return;
    if (auto* e = effect.get()) e->SetActive(false);
}
