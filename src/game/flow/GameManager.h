// The manager of the game scene: application settings, the start-up of the data holder,
// the in-game screen and the services, and the application lifecycle.
//
//   Scene "3_Game" holds one GameManager; Awake registers it as instance(), Start runs
//   Init(): DataManager.Init, the in-game screen, then Co_Init starts one service every
//   0.1 s. Pause/resume/quit measure the access time ("AccessTime_" events).
//
// instance() is never created on demand: it is the manager of the running game scene.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/camera.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/task.h"
#include "game/ads/LogServerHost.h"
#include "game/common/GameState.h"

namespace common {

class GameUI;
class SmoothFollow;
class NotificationManager;

class GameManager : public engine::Component {
  public:
    static GameManager* instance();

    engine::Ref<engine::Camera> camera;
    engine::Ref<SmoothFollow> smoothFollow;                // configured; unused here
    engine::Ref<NotificationManager> notificationManager;  // configured; its operations are static
    engine::Ref<GameUI> gameUI;
    GameState state = GameState::NONE;
    bool init = false;
    bool isPaused = false;
    engine::Vec3 cameraOriginPos;
    engine::Quat cameraOriginRotate;

    int selectStageNum() const { return selectStageNum_; }
    void SetSelectStageNum(int value) { selectStageNum_ = value; }

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationQuit() override;

    void Init();
    engine::Task Co_Init();
    void InitGame(bool replay);
    void Ready();
    void PlayGame();
    void EndGame();

    void AddCoin(int amount);
    void UseCoin(int amount);
    int GetCoin() const { return 0; }
    int GetInGameCoin() const { return 0; }
    void UpdateCoin() {}
    void VibrationRigid();
    void VibrationSoft();
    void ShowCamera(bool show);
    void ResolutionFix();
    // The viewport rectangle that shows a 9:16 picture on a W x H screen.
    static engine::Rect FitViewport(float width, float height);

    void SetStartTime();
    void EndTimeCalculate();

    // Consent and signed-log steps that the services work provides; start-up runs only
    // ShowAttNativeAsync, and nothing in the game runs the others.
    engine::Task ShowAttNativeAsync();
    engine::Task RequestAtt();
    engine::Task RequestAttAlwaysShow();
    engine::Task AttShowRewardVideo();
    engine::Task OpenAppDetail();
    // Posts a signed token (JWTManager::JWTKey) to the log server's "/log/v1" (a development
    // build: "/dev/log/v1"); with no host set for the build nothing is posted.
    void JWT(const std::string& token);
    // One POST of `json` as application/json; the outcome goes to the debug log only.
    engine::Task Upload(std::string URL, std::string json);

  private:
    int selectStageNum_ = 0;
    HVNGSP::LogServerHost logHost_{"Signed records"};
};

}  // namespace common
