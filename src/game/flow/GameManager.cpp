/*
 * Runs the game scene from start-up to quit. Awake registers the manager and connects the sound
 * manager; Start calls Init, which prepares the data and the screen and then starts the services
 * one after another in a coroutine. The stage number kept here feeds both the save file and the
 * level-clear event. The lifecycle callbacks measure how long the game is in use through a start
 * time in the preference store, which SetStartTime writes and EndTimeCalculate reads back.
 */
#include "game/flow/GameManager.h"

#include <cmath>
#include <cstdio>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/ads/AdsManager.h"
#include "game/common/Common.h"
#include "game/common/CoroutineStarter.h"
#include "game/common/HvnEnums.h"
#include "game/common/Settings.h"
#include "game/common/TimeManager.h"
#include "game/diagnostics/LogCollector.h"
#include "game/flow/DataManager.h"
#include "game/flow/PrefKeys.h"
#include "game/native/HalvornNativeExtension.h"
#include "game/services/AnalysticAssistant.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/HvnAppsFlyerConfiguration.h"
#include "game/services/NotificationManager.h"
#include "game/services/PlatformServices.h"
#include "game/ui/GameUI.h"
#include "game/ui/SoundManager.h"

namespace common {

GameManager* GameManager::instance() {
    return Common::Existing<GameManager>();
}

void GameManager::Awake() {
    world().SetSingleton(this);
    engine::Application& app = world().app();
    app.targetFrameRate = 60;
    // The texture-upload settings have no counterpart here: pictures load whole at start.
    SoundManager* sound = SoundManager::instance();
    sound->init = true;
    sound->manager = this;
    // The platform fits the 1080 x 1920 reference canvas to its window; nothing to set.
    app.sleepTimeout = -1;
}

void GameManager::Start() {
    Init();
}

void GameManager::Init() {
    // Comes first because it hands this manager to the data holder, which asks it for the stage
    // number on each save.
    DataManager::instance()->Init(this);
    state = GameState::NONE;
    if (GameUI* ui = gameUI.get()) ui->CreateInGameUI();
    // A repeated Init resets the data and builds the screen again, but starts the services only
    // once. The flag is set before the coroutine starts, so a nested call cannot start a second
    // one.
    if (!init) {
        init = true;
        StartCoroutine(Co_Init(), "Co_Init");
    }
}

engine::Task GameManager::Co_Init() {
    HvnLogCollector::LogCollector::Instance()->SetEnableRemoteReport(true);
    HalvornNativeExtension::Instance()->Initialize([](bool) {}, Settings::Text("statics.mainActivityClass"),
                                                   HvnEnums::EPlatformType::Android);
    PlatformServices::instance();
    // The waits spread the start-up work over several frames. They are plain delays and do not
    // check that the step before has finished.
    co_await CoroutineStarter::WaitFor100ms;
    co_await CoroutineStarter::WaitFor100ms;
    HvnAppsFlyerConfiguration::Instance()->Initialze();
    co_await ShowAttNativeAsync();
    co_await CoroutineStarter::WaitFor100ms;
    // The banner steps keep this order: set up, request, show, with a pause between them.
    AdsManager::instance()->Init();
    co_await CoroutineStarter::WaitFor100ms;
    AdsManager::instance()->RequestBanner();
    co_await CoroutineStarter::WaitFor100ms;
    AdsManager::instance()->ShowBanner(true);
    co_await CoroutineStarter::WaitFor100ms;
    AnalysticAssistant::it().Init_Firebase();
    // The access time starts here and not in Awake: seven waits of 0.1 s come first, one of them
    // inside ShowAttNativeAsync, so start-up is not counted.
    SetStartTime();
}

void GameManager::InitGame(bool /*replay*/) {
    state = GameState::NONE;
    if (GameUI* ui = gameUI.get()) ui->CreateInGameUI();
}

void GameManager::Ready() {
    engine::Log::Info("Ready");
    state = GameState::READY;
    // Keeps the camera's local pose as it is at this moment; without a camera the earlier values
    // stay.
    if (engine::Camera* cam = camera.get()) {
        cameraOriginPos = cam->object().localPosition();
        cameraOriginRotate = cam->object().localRotation();
    }
    world().prefs().SetInt(PrefKeys::READY_FAST, 1);
}

void GameManager::PlayGame() {
    engine::Log::Info("PlayGame");
    state = GameState::PLAY;
    world().time().SetTimeScale(1);
}

void GameManager::EndGame() {
    char level[16];
    // Stage 7 gives "Level_007_achived", while af_level carries the plain "7". The spelling is
    // part of the event name, so changing it would start a separate event.
    std::snprintf(level, sizeof level, "%03d", selectStageNum_);
    HvnAppsFlyerConfiguration::SendEvent(
        std::string("Level_") + level + "_achived",
        {{"af_level", std::to_string(selectStageNum_)}, {"clear_type", "clear"}});
}

void GameManager::AddCoin(int /*amount*/) {
    DataManager::instance()->SaveGameData();
}
void GameManager::UseCoin(int /*amount*/) {
    DataManager::instance()->SaveGameData();
}

void GameManager::VibrationRigid() {
    world().prefs().GetInt(PrefKeys::MUTE_VIBRATION, PrefKeys::MUTE_DEFAULT);
}
void GameManager::VibrationSoft() {
    world().prefs().GetInt(PrefKeys::MUTE_VIBRATION, PrefKeys::MUTE_DEFAULT);
}

void GameManager::ShowCamera(bool show) {
    if (engine::Camera* cam = camera.get()) cam->SetEnabled(show);
}

engine::Rect GameManager::FitViewport(float width, float height) {
    // 0.5625 is 9/16 and 1.7777778 is 16/9, and min keeps both shares at 1 or below, so at most
    // one side shrinks. A 1920 x 1080 screen gives w = 0.5625 / 1.7778 = 0.316 and h = 1, with
    // bars left and right. A 1080 x 2400 screen gives w = 1 and h = 1.7778 / 2.2222 = 0.8, so y is
    // 0.1. Both sizes must be above zero.
    float w = std::min(1.0f, 0.5625f / (width / height));
    float h = std::min(1.0f, 1.7777778f / (height / width));
    return engine::Rect{(1 - w) / 2, (1 - h) / 2, w, h};
}

void GameManager::ResolutionFix() {
    engine::Camera* main = engine::Camera::main();
    if (!main) return;
    const engine::Application& app = world().app();
    main->rect = FitViewport(static_cast<float>(app.screenWidth), static_cast<float>(app.screenHeight));
}

// ---- access time ----

void GameManager::SetStartTime() {
    std::string now = TimeManager::Format(TimeManager::GetLocalNow());
    // Overwrites the last start, so each stretch between pauses is measured by itself.
    world().prefs().SetString(PrefKeys::SAVE_FIRST_TIME, now);
    engine::Log::Info("시작 시간 : " + now);
}

void GameManager::EndTimeCalculate() {
    std::string saved =
        world().prefs().GetString(PrefKeys::SAVE_FIRST_TIME, PrefKeys::SAVE_FIRST_TIME_DEFAULT);
    auto start = TimeManager::Parse(saved);
    // With no stored time, or text that does not parse, there is nothing to measure and no event
    // is sent.
    if (!start) return;
    DateTime now = TimeManager::GetLocalNow();
    double total = std::chrono::duration<double>(now - *start).count();
    std::string seconds = AnalyticsEvents::FormatSeconds(total);
    engine::Log::Info("종료 시간 : " + TimeManager::Format(now));
    engine::Log::Info("게임 시작 후, 종료까지 " + seconds + "초 지났습니다.");
    // The log lines above are written in any case; the event goes out only once Firebase is ready.
    if (AnalysticAssistant::it().isReadyFirebase)
        AnalysticAssistant::it().FireBaseLogEvent(AnalyticsEvents::AccessTime(total), EventParameters{});
}

// ---- lifecycle ----

void GameManager::OnApplicationPause(bool pause) {
    // A pause closes the running stretch and a resume opens a new one, so time in the background
    // is not counted. A resume with no pause before it is ignored and does not move the start
    // time.
    if (pause) {
        isPaused = true;
        EndTimeCalculate();
    } else if (isPaused) {
        isPaused = false;
        SetStartTime();
    }
}

void GameManager::OnApplicationFocus(bool focus) {
    // Reminders exist only while the player is away: losing focus adds them, and coming back
    // cancels them.
    if (focus)
        NotificationManager::CancelLocalNotificationAll();
    else
        NotificationManager::AddLocalNotifications();
}

void GameManager::OnApplicationQuit() {
    EndTimeCalculate();
}

// The consent steps and the signed upload are in GameManager_consent.cpp.

}  // namespace common
