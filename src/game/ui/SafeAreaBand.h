// SafeAreaBand: keeps a band of the screen (anchored to the canvas's top or bottom edge)
// clear of the device's notch, rounded corners and system bars, as the platform reports
// them in safe-area insets.
#pragma once

#include "engine/core/component.h"

class SafeAreaBand : public engine::Component {
  public:
    enum class Edge { Top, Bottom };
    Edge edge = Edge::Top;
    // Canvas units kept between the safe edge and the band's own edge.
    float margin = 0;

    void Awake() override { Place(); }
    void LateUpdate() override { Place(); }
    void Place();
};
