// Multiplier labels of the success popup's arrow animation.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/graphics.h"

class ArrowAnimaionController : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> valueText;
    engine::Ref<engine::ui::Text> resultValueText;
    int multiplier = 1;  // the multiplier the strip shows now
    void OnTriggerAnimation(int arrow);
};
