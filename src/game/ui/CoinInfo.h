// The coin label.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/graphics.h"

class CoinInfo : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> coinText;
    void Set_Coin(int value) {
        if (auto* t = coinText.get()) t->text = std::to_string(value);
    }
};

// Marks the stage-information element; it has no behaviour.
class StageInfo : public engine::Component {};
