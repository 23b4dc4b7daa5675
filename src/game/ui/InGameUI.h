// Minimal body: the screens work completes this class.
#pragma once

#include "engine/core/component.h"
#include "game/common/GameState.h"
#include "game/flow/StatusManager.h"

class InGameUI : public engine::Component {
public:
    common::GameState nowState = common::GameState::NONE;
    common::GameState nextState = common::GameState::NONE;

    void Set_State(common::GameState stateType) {
        nextState = stateType;
        if (stateType == nowState) return;
        nowState = nextState;
        common::StatusManager::instance()->gameState = nextState;
    }
};
