// The timer label: "Time : " and whole seconds, with a highlight restarted by DoEffect.
// While the clock runs its last kLowTimeSeconds, the label turns red and pulses, and each
// whole second that goes gives a soft tick and a haptic tick.
#pragma once

#include <limits>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/graphics.h"

class TimeInfo : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> timeText;
    engine::Ref<engine::Object> effect;

    void Awake() override;
    void Set_Timer(float value);          // shown as it is, no cue (title face, popups)
    void Set_Countdown(float remaining);  // the running clock, one call a frame in play
    bool lowTime() const { return lowTime_; }
    void DoEffect();
    void Update() override;

    static constexpr float kFlashSeconds = 0.6f;
    static constexpr float kLowTimeSeconds = 10;
    static constexpr engine::Color kLowTimeColor{0.85f, 0.12f, 0.10f, 1};

  private:
    void SetLowTime(bool low);
    void ShowSeconds(float seconds);
    float flashLeft_ = 0;
    bool lowTime_ = false;
    int lastWhole_ = 0;
    double shownWhole_ = std::numeric_limits<double>::quiet_NaN();  // nothing shown yet
    std::string shownText_;  // what ShowSeconds last wrote, to see a text set elsewhere
    engine::Color normalColor_;
};
