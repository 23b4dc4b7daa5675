// The stage's state flow where players met faults: boards dealt already in order, input
// between the finish banner and its popup, a run held when play stops, popups opened in
// frozen time, and a stage clock that must stop while the player is away.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/alert_dialog.h"
#include "game/ads/AdsManager.h"
#include "game/puzzle/WinConfetti.h"
#include "game/ui/AwayPause.h"
#include "game/ui/PopupNotice.h"
#include "game/ui/SoundManager.h"
#include "screen_fixture.h"
#include "sdk/ads/mediation_sdk.h"

using common::GameState;
using screen_test::kDt;
using screen_test::Screen;

namespace {

// Puts every row in order, books standing in their slots, and judges the board as a drop
// would.
void SolveBoard(Screen& s) {
    BoardState solved = s.manager->Board();
    for (auto& row : solved.rows) std::sort(row.begin(), row.end());
    ASSERT_TRUE(s.manager->SetBoard(solved));
    s.manager->CheckGroupOrder();
}

engine::Vec2 ScreenOfSlot(Screen& s, int line, int slot) {
    const book* b = s.manager->BookAt(line, slot);
    const engine::Vec3 p =
        s.manager->mainCamera->WorldToScreenPoint(b->object().TransformPoint({0.5f, 0.5f, -1.2f}));
    return {p.x, p.y};
}

// A full-screen ad opening over the game (on) or gone again (off).
void FullScreenAd(Screen& s, bool on) {
    auto& e = sdk::ads::Sdk(s.world).events;
    on ? e.interstitialShown.Invoke("unit") : e.interstitialDismissed.Invoke("unit");
}

// Back from being away with `left` seconds on the clock: the count-down ends in play, and
// the time away gave no time back.
void ExpectCountDownBackToPlay(Screen& s, float left) {
    s.Seconds(2.1);
    EXPECT_EQ(s.state(), GameState::PLAY);
    EXPECT_LE(s.status->playTime, left);
}

}  // namespace

// One group of two books in one row: half of all plain deals come out in order.
TEST(StateFlow, ADealNeverComesOutAlreadyInOrder) {
    auto twoBooks = [](GameData& data) {
        BookData group = data.bookData.front();
        group.idx = static_cast<int>(data.bookData.size());
        group.groupId = 9100;
        group.groupCount = 2;
        data.bookData.push_back(group);
        data.stageData.front().bookShelfStep = {BookShelfStep{{9100}, 2, {}}};
    };
    for (int deal = 0; deal < 12; ++deal) {
        Screen s(0, twoBooks);
        s.manager->createMap->rowShuffle = nullptr;  // the real shuffle
        s.world.app().fixedRandomSeed = 1000 + static_cast<std::uint64_t>(deal);
        s.manager->createMap->MakeMap();
        EXPECT_FALSE(s.manager->createMap->DealtInOrder()) << "deal " << deal;
        EXPECT_FALSE(s.manager->Board().won) << "deal " << deal << " was won by its build";
    }
    // A board that cannot be out of order (one book a group) is dealt as it comes.
    Screen one(0, [](GameData& data) {
        BookData group = data.bookData.front();
        group.idx = static_cast<int>(data.bookData.size());
        group.groupId = 9101;
        group.groupCount = 1;
        data.bookData.push_back(group);
        data.stageData.front().bookShelfStep = {BookShelfStep{{9101}, 1, {}}};
    });
    EXPECT_TRUE(one.manager->createMap->DealtInOrder());
}

// The second between "Good Job!!" and the success popup: controls are blocked, play is
// never re-entered, and the clock cannot run out into a second popup.
TEST(StateFlow, TheFinishBannerBlocksInputAndPlayNeverReturnsUnderAResult) {
    Screen s;
    s.StartPlaying();
    s.status->playTime = 0.5f;
    const int playCount = s.world.prefs().GetInt("PlayCount", 0);
    const int uses = s.world.prefs().GetInt("AddTime", 10);
    SolveBoard(s);
    s.world.Tick(kDt);
    ASSERT_EQ(s.state(), GameState::EVENT);
    EXPECT_TRUE(s.Shown(s.ui->touchBlock));
    s.Tap(s.ui->pauseBtn.get());
    EXPECT_EQ(s.state(), GameState::EVENT) << "pause reached under the banner";
    s.Tap(s.ui->AddTimeBtn.get());
    EXPECT_EQ(s.world.prefs().GetInt("AddTime", 10), uses) << "add-time bought under the banner";
    s.ui->Click_Pause(true);  // whatever still reaches the screen
    s.ui->Click_Pause(false);
    s.Seconds(2);
    EXPECT_TRUE(s.popups->IsOpen("PopupSuccess"));
    EXPECT_FALSE(s.popups->IsOpen("PopupFail"));
    EXPECT_EQ(s.state(), GameState::CLEAR);
    EXPECT_FALSE(s.Shown(s.ui->touchBlock)) << "the popup's controls must take presses";
    EXPECT_EQ(s.world.prefs().GetInt("PlayCount", 0), playCount + 1);
    s.status->Set_State(GameState::PLAY);
    EXPECT_EQ(s.state(), GameState::CLEAR) << "play under the result popup";
}

// The win's confetti starts with the winning drop; "Good Job!!" pops in over it a moment later.
TEST(StateFlow, AWinRainsConfettiBeforeItsBannerPopsIn) {
    Screen s;
    s.StartPlaying();
    SolveBoard(s);
    ASSERT_EQ(s.state(), GameState::EVENT);
    const WinConfetti* confetti = s.world.FindObjectOfType<WinConfetti>();
    ASSERT_TRUE(confetti && confetti->burst() && confetti->burst()->isPlaying());
    const engine::Object& banner = *s.ui->gameFinishPanel.get();
    EXPECT_TRUE(banner.activeInHierarchy());
    s.world.Run(2, kDt);
    EXPECT_FLOAT_EQ(banner.localScale().x, 0) << "the banner came before the confetti";
    s.world.Run(5, kDt);
    EXPECT_FLOAT_EQ(banner.localScale().x, 1);
    EXPECT_TRUE(confetti->burst()->isPlaying());
    s.Seconds(1.5);
    EXPECT_FALSE(confetti->burst()->isPlaying()) << "a burst, not a shower";
}

// A run in the hand when play stops goes back into its slots; after resuming, nothing
// hangs lifted over the row.
TEST(StateFlow, ARunHeldWhenPlayStopsDropsBackIntoItsSlots) {
    Screen s;
    s.world.prefs().SetInt("tutorialDone", 1);  // its hand would lift a run of its own
    s.StartPlaying();
    const engine::Vec2 from = ScreenOfSlot(s, 0, 0);
    s.world.input().PushDown(from);
    s.world.Tick(kDt);
    ASSERT_TRUE(s.manager->HeldBook());
    s.world.input().PushMove({from.x + 40, from.y});
    s.world.Tick(kDt);
    const book* held = s.manager->HeldBook();
    ASSERT_FLOAT_EQ(held->object().position().z, s.manager->bookTakeOffZ);
    s.ui->Click_Pause(true);
    s.world.Tick(kDt);
    EXPECT_FALSE(s.manager->HeldBook());
    EXPECT_NE(held->object().position().z, s.manager->bookTakeOffZ);
    EXPECT_EQ(held->object().position().x, held->originPos.x);
    s.ui->Click_Pause(false);
    s.Seconds(1);
    EXPECT_EQ(held->object().position().z, held->originPos.z);
}

// The add-time notice freezes the game (time scale 0); its card still opens whole.
TEST(StateFlow, PopupsOpenOnUnscaledTime) {
    Screen s;
    s.StartPlaying();
    s.world.prefs().SetInt("AddTime", 0);
    s.ui->progressUI->Click_AddTime(10);
    ASSERT_TRUE(s.popups->IsOpen("PopupNotice"));
    EXPECT_EQ(s.world.time().timeScale(), 0);
    s.Seconds(1);
    engine::Object* card = s.popups->OpenPopups["PopupNotice"]->Find("Background");
    ASSERT_NE(card, nullptr);
    EXPECT_FLOAT_EQ(card->localScale().x, 1.0f);
}

// Every way of being away stops the clock; coming back runs the count-down to play.
TEST(StateFlow, TheClockStopsWhileThePlayerIsAwayAndResumesThroughTheCountDown) {
    struct Reason {
        const char* name;
        std::function<void(Screen&, bool)> set;
    } reasons[] = {
        {"page hidden", [](Screen& s, bool on) { s.world.NotifyPause(on); }},
        {"focus lost", [](Screen& s, bool on) { s.world.NotifyFocus(!on); }},
        {"sideways", [](Screen& s, bool on) { s.world.app().sideways = on; }},
        {"full-screen ad", FullScreenAd},
        {"a question over the game",
         [](Screen& s, bool on) {
             if (on) engine::ui::AlertDialog::Show(s.world, {"t", "m", "OK", ""}, [](int) {});
             if (!on) engine::ui::AlertDialog::Top(s.world)->Answer(engine::ui::AlertDialog::kOkay);
         }},
    };
    for (const Reason& r : reasons) {
        SCOPED_TRACE(r.name);
        Screen s;
        s.StartPlaying();
        r.set(s, true);
        s.world.Tick(kDt);
        EXPECT_EQ(s.state(), GameState::PAUSE);
        const float left = s.status->playTime;
        s.Seconds(5);
        EXPECT_EQ(s.status->playTime, left);
        r.set(s, false);
        s.world.Tick(kDt);
        EXPECT_EQ(s.state(), GameState::CONTINUE);
        EXPECT_TRUE(s.ui->timeCountDown->object().activeSelf()) << "no count-down";
        ExpectCountDownBackToPlay(s, left);
        EXPECT_LT(s.status->playTime, left) << "the clock runs again";
    }
}

// An ad over a count-down (the retry after an interstitial): the count-down does not end
// in play until the ad is gone.
TEST(StateFlow, ACountDownUnderAFullScreenAdWaitsForIt) {
    Screen s;
    s.StartPlaying();
    s.status->Set_State(GameState::CONTINUE);
    FullScreenAd(s, true);
    s.Seconds(3);
    EXPECT_EQ(s.state(), GameState::PAUSE);
    const float left = s.status->playTime;
    FullScreenAd(s, false);
    ExpectCountDownBackToPlay(s, left);
}

// Escape on the desktop opens the pause panel as the pause control does, and closes it.
TEST(StateFlow, EscapeTogglesThePausePanel) {
    Screen s;
    s.StartPlaying();
    AwayPause::PressBack(s.world);
    s.world.Tick(kDt);
    EXPECT_EQ(s.state(), GameState::PAUSE);
    EXPECT_TRUE(s.Shown(s.ui->ingamePausePanel));
    AwayPause::PressBack(s.world);
    s.world.Tick(kDt);
    EXPECT_EQ(s.state(), GameState::PLAY);
}

// The title loop on the title face, the game loop in a stage, silent under the music
// toggle, stopped while the player is away (an ad, a hidden page) and playing again after.
TEST(Music, FollowsTheFaceTheToggleAndThePlayer) {
    Screen s;
    common::SoundManager* sound = common::SoundManager::instance();
    auto playing = [&] {
        const auto& bgm = *sound->_audioBGM;
        return bgm.isPlaying() && bgm.clip ? bgm.clip->name : std::string("(none)");
    };
    EXPECT_EQ(playing(), "sound/bgm/bgm_title");
    s.StartPlaying();
    EXPECT_EQ(playing(), "Sound/BGM_Ingame");
    s.ui->Click_BGM(true);
    EXPECT_EQ(sound->_audioBGM->volume, 0.0f);
    s.ui->Click_BGM(false);
    EXPECT_GT(sound->_audioBGM->volume, 0.0f);
    auto& ads = sdk::ads::Sdk(s.world).events;
    ads.rewardedShown.Invoke("unit");
    s.world.Tick(kDt);
    EXPECT_EQ(playing(), "(none)");
    ads.rewardedClosed.Invoke("unit");
    s.world.Tick(kDt);
    EXPECT_EQ(playing(), "Sound/BGM_Ingame");
    s.world.NotifyPause(true);
    s.Seconds(4);
    EXPECT_EQ(playing(), "(none)");
    s.world.NotifyPause(false);
    s.world.Tick(kDt);
    EXPECT_EQ(playing(), "Sound/BGM_Ingame");
    s.ui->Click_Home();
    EXPECT_EQ(playing(), "sound/bgm/bgm_title");
}
