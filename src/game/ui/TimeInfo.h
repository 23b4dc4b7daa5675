// The timer label: "Time : " and whole seconds, with a highlight restarted by DoEffect.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/graphics.h"

class TimeInfo : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> timeText;
    engine::Ref<engine::Object> effect;

    void Awake() override;
    void Set_Timer(float value);
    void DoEffect();
    void Update() override;

    static constexpr float kFlashSeconds = 0.6f;

  private:
    float flashLeft_ = 0;
};
