// The pop-in label shown with "Ready": each time it is shown it starts at its authored
// scale and shrinks towards scale 1 (2 units per second, at most 0.5 s per pass).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/task.h"
#include "engine/ui/graphics.h"

class CountDownEfx : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> countText;
    int count = 3;
    engine::Vec2 storedScale{1, 1};

    void Awake() override;
    void OnEnable() override { StartCountDown(); }
    void OnDisable() override { StopAllCoroutines(); }
    void StartCountDown();
    void Initialize();
    engine::Task Co_CountDown();
};
