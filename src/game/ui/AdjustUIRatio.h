// Fits top, middle and bottom bands to the screen height: the middle takes what the
// fixed top and bottom leave.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"

class AdjustUIRatio : public engine::Component {
  public:
    engine::Ref<engine::ui::RectTransform> top;
    engine::Ref<engine::ui::RectTransform> mid;
    engine::Ref<engine::ui::RectTransform> bottom;
    int topSizeY = 0;
    int bottomSizeY = 0;

    void Awake() override;
};
