// Minimal body: the screens work completes this class.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/StatusManager.h"
#include "game/ui/InGameUI.h"

namespace common {

class GameUI : public engine::Component {
public:
    engine::Ref<engine::Object> canvas;
    engine::Ref<InGameUI> inGameUI;

    void CreateInGameUI() {
        engine::Object* parent = canvas ? canvas.get() : &object();
        engine::Object* screen = world().CreateObject("InGameUI", parent);
        screen->AddComponent<engine::ui::RectTransform>();
        inGameUI = screen->AddComponent<InGameUI>();
        StatusManager::instance()->inGameUI = inGameUI;
    }
    void Init(bool /*showFade*/) { CreateInGameUI(); }
};

}  // namespace common
