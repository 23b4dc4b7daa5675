// GameUI: the screen root of the game scene. CreateInGameUI makes the in-game screen and,
// above it, the popup layer, both filling the canvas.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "game/ui/InGameUI.h"

namespace common {

class GameUI : public engine::Component {
  public:
    static constexpr const char* kInGameUIPrefab = "Prefabs/UI/InGameUI";
    static constexpr const char* kPopupLayerPrefab = "Prefabs/UI/PopupManager";

    engine::Ref<engine::Object> canvas;
    engine::Ref<InGameUI> inGameUI;

    void CreateInGameUI();
    void Init(bool /*showFade*/) { CreateInGameUI(); }
};

}  // namespace common
