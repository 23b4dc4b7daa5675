#include "game/ui/TimeInfo.h"

#include <cmath>

#include "engine/core/haptics.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/ui/SoundManager.h"
#include "game/ui/UiFormat.h"

void TimeInfo::Awake() {
    if (auto* e = effect.get()) e->SetActive(false);
    if (auto* t = timeText.get()) normalColor_ = t->color;
}

void TimeInfo::Set_Timer(float value) {
    ShowSeconds(value);
    SetLowTime(false);
}

// The running clock calls this every frame and the text changes once a second: formatting
// it each time was a good share of the frame.
void TimeInfo::ShowSeconds(float seconds) {
    auto* t = timeText.get();
    if (!t) return;
    const double whole = std::round(static_cast<double>(seconds));
    if (whole == shownWhole_ && t->text == shownText_) return;
    shownWhole_ = whole;
    shownText_ = "Time : " + ui_format::Rounded(seconds);
    t->text = shownText_;
}

void TimeInfo::Set_Countdown(float remaining) {
    ShowSeconds(remaining);
    const bool low = remaining > 0 && remaining <= kLowTimeSeconds;
    const int whole = static_cast<int>(std::ceil(remaining));
    if (low && lowTime_ && whole < lastWhole_) {
        common::SoundManager::instance()->PlaySFX("Button", 0.0f, 0.08f);
        world().haptics().PlaySelection();
    }
    lastWhole_ = whole;
    SetLowTime(low);
}

void TimeInfo::SetLowTime(bool low) {
    if (low == lowTime_) return;
    lowTime_ = low;
    auto* t = timeText.get();
    if (!t) return;
    t->color = low ? kLowTimeColor : normalColor_;
    if (!low) t->object().SetLocalScale({1, 1, 1});
}

void TimeInfo::DoEffect() {
    auto* e = effect.get();
    if (!e) return;
    e->SetActive(false);
    e->SetActive(true);
    flashLeft_ = kFlashSeconds;
}

// The highlight is a flash, not a state: it goes after its moment, also in frozen time.
// The low-time pulse beats once a second with the clock.
void TimeInfo::Update() {
    if (auto* t = timeText.get(); t && lowTime_) {
        const double beat = world().time().time();
        const float s = 1 + 0.12f * static_cast<float>(std::abs(std::sin(beat * 3.14159265358979)));
        t->object().SetLocalScale({s, s, 1});
    }
    if (flashLeft_ <= 0) return;
    flashLeft_ -= static_cast<float>(world().time().unscaledDeltaTime());
    if (flashLeft_ > 0) return;
    if (auto* e = effect.get()) e->SetActive(false);
}
