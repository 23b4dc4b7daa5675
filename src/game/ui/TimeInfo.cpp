#include "game/ui/TimeInfo.h"

#include "engine/core/object.h"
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
}
