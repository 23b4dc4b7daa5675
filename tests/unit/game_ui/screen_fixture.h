// A headless screen for the screen tests: the puzzle's board (real template and stage
// content), the in-game screen and the popup layer as the game scene creates them, and
// analytics switched ready so that event names reach the log.
#pragma once

#include <algorithm>
#include <functional>
#include <string>

#include "content/prefabs/puzzle/PuzzlePrefabs.h"
#include "engine/core/application.h"
#include "engine/core/events.h"
#include "engine/core/haptics.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/flow/StatusManager.h"
#include "game/puzzle/CreateMap.h"
#include "game/puzzle/GameData.h"
#include "game/puzzle/InGameManager.h"
#include "game/services/AnalysticAssistant.h"
#include "game/ui/CountDownEfx.h"
#include "game/ui/FadeEfx.h"
#include "game/ui/GameUI.h"
#include "game/ui/InGameUI.h"
#include "game/ui/PopupManager.h"
#include "game/ui/ScoreProgress.h"
#include "game/ui/TimeInfo.h"
#include "tests/support/headless.h"

namespace screen_test {

constexpr double kDt = 0.1;

// The first stage with a 120-second clock and its stars at 30, 60 and 90 seconds left.
inline void StarThresholds(GameData& d) {
    StageData& st = d.stageData[0];
    st.clearTime = 120;
    st.star1Time = 30;
    st.star2Time = 60;
    st.star3Time = 90;
}

struct Screen {
    engine::test::HeadlessWorld world;
    InGameManager* manager = nullptr;
    InGameUI* ui = nullptr;
    PopupManager* popups = nullptr;
    common::StatusManager* status = nullptr;

    explicit Screen(int stage = 0, const std::function<void(GameData&)>& edit = {},
                    platform::headless::Options options = engine::test::HeadlessWorld::Quick())
        : world(options) {
        world.Instantiate(puzzle_prefabs::kInGameManager);
        manager = InGameManager::instance();
        if (edit) edit(*manager->gameData);
        // A fixed order that never starts complete: a board won by its own build would
        // open the success popup on its own.
        manager->createMap->rowShuffle = [](std::vector<engine::Ref<book>>& row) {
            std::reverse(row.begin(), row.end());
        };
        status = common::StatusManager::instance();
        status->curStageNum = stage;
        status->curShowStageNum = stage;
        engine::Object* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        canvas->AddComponent<engine::ui::RectTransform>()->Stretch();
        auto* gameUI = world.CreateObject("GameUI")->AddComponent<common::GameUI>();
        gameUI->canvas = canvas;
        gameUI->CreateInGameUI();
        ui = gameUI->inGameUI.get();
        popups = PopupManager::Instance();
        common::AnalysticAssistant::it().isReadyFirebase = true;
        world.Tick(kDt);
    }

    const StageData& stage() const { return *stage_ptr(); }
    const StageData* stage_ptr() const {
        return &manager->gameData->stageData[static_cast<size_t>(status->curStageNum)];
    }
    common::GameState state() const { return status->gameState; }
    void Seconds(double s) { world.Run(static_cast<int>(s / kDt + 0.5), kDt); }
    // Start pressed and the "Ready"/"Start!" sequence run to PLAY.
    void StartPlaying() {
        ui->Click_GameStart();
        Seconds(5);
    }
    void Until(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt) && !done(); ++i) world.Tick(kDt);
    }
    bool Shown(const engine::Ref<engine::Object>& o) const { return o && o->activeInHierarchy(); }
    // A tap on a UI element through the pointer, as a player's finger would.
    void Tap(engine::Object* o) {
        auto* rt = o->GetComponent<engine::ui::RectTransform>();
        engine::Rect r = rt->CanvasRect();
        engine::Vec2 p = world.ui().CanvasToScreen({r.x + r.width / 2, r.y + r.height / 2});
        world.input().PushDown(p);
        world.input().PushUp(p);
        world.Run(2, kDt);
    }
    bool Logged(const std::string& line) { return world.log().Contains(line); }
};

}  // namespace screen_test
