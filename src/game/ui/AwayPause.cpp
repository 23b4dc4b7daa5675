#include "game/ui/AwayPause.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/alert_dialog.h"
#include "game/flow/StatusManager.h"
#include "game/ui/InGameUI.h"
#include "game/ui/SoundManager.h"
#include "sdk/ads/mediation_sdk.h"

using common::GameState;

void AwayPause::Awake() {}

// Subscribed once a stage has begun: no full-screen ad comes before, and the ad service
// must be set up by the game's own start-up, not by this listener.
void AwayPause::Subscribe() {
    if (subscribed_) return;
    subscribed_ = true;
    sdk_ = sdk::ads::SharedSdk();
    if (!sdk_) return;
    auto& e = sdk_->events;
    auto up = [this](const std::string&) { adShowing_ = true; };
    auto down = [this](const std::string&) { adShowing_ = false; };
    tokens_[0] = e.interstitialShown.Subscribe(up);
    tokens_[1] = e.interstitialDismissed.Subscribe(down);
    tokens_[2] = e.rewardedShown.Subscribe(up);
    tokens_[3] = e.rewardedClosed.Subscribe(down);
    tokens_[4] = e.rewardedFailedToPlay.Subscribe(
        [this](const std::string&, const std::string&) { adShowing_ = false; });
}

void AwayPause::OnDestroy() {
    if (!sdk_) return;
    auto& e = sdk_->events;
    e.interstitialShown.Unsubscribe(tokens_[0]);
    e.interstitialDismissed.Unsubscribe(tokens_[1]);
    e.rewardedShown.Unsubscribe(tokens_[2]);
    e.rewardedClosed.Unsubscribe(tokens_[3]);
    e.rewardedFailedToPlay.Unsubscribe(tokens_[4]);
}

bool AwayPause::Away() const {
    const engine::Application& app = world().app();
    // A question over the game takes the player's attention as a phone's own dialog takes
    // the app's focus.
    return adShowing_ || app.isPaused || !app.isFocused || app.sideways ||
           engine::ui::AlertDialog::Top(world()) != nullptr;
}

InGameUI* AwayPause::Screen() {
    return GetComponent<InGameUI>();
}

void AwayPause::Update() {
    if (InGameUI* ui = Screen(); ui && ui->nowState != GameState::NONE) Subscribe();
    const bool away = Away();
    if (away == wasAway_) return;
    wasAway_ = away;
    // The music stops with the game, as it would on a suspended phone, and goes on after.
    common::SoundManager* sound = common::SoundManager::instance();
    away ? sound->PauseBGM() : sound->ResumeBGM();
    InGameUI* ui = Screen();
    if (!ui) return;
    if (away && ui->nowState == GameState::PLAY) HoldOff(*ui);
    if (!away) ComeBack();
}

void AwayPause::HoldOff(InGameUI& ui) {
    if (ui.nowState != GameState::PAUSE) {
        engine::Log::Info("Paused while the game is out of sight");
        ui.Set_State(GameState::PAUSE);
    }
    pausedByAway_ = true;
}

void AwayPause::ComeBack() {
    InGameUI* ui = Screen();
    if (!pausedByAway_ || !ui) return;
    pausedByAway_ = false;
    if (ui->nowState == GameState::PAUSE) ui->Set_State(GameState::CONTINUE);
}

void AwayPause::PressBack(engine::World& world) {
    world.Post([] { PressBackNow(); });
}

void AwayPause::PressBackNow() {
    common::StatusManager* status = common::StatusManager::instance();
    InGameUI* ui = status ? status->inGameUI.get() : nullptr;
    if (!ui) return;
    if (ui->nowState == GameState::PLAY)
        ui->Click_Pause(true);
    else if (ui->nowState == GameState::PAUSE && ui->ingamePausePanel && ui->ingamePausePanel->activeSelf())
        ui->Click_Pause(false);
}
