// The game manager's state writes, access-time measurement, lifecycle and viewport fit,
// and the status holder's state forwarding.
#include <gtest/gtest.h>

#include "engine/core/camera.h"
#include "engine/core/world.h"
#include "flow_fixture.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefKeys.h"
#include "game/flow/StatusManager.h"
#include "game/ui/InGameUI.h"

using common::GameManager;
using common::GameState;

namespace {

// Drives the game manager through direct calls and through the world's pause, resume and quit
// notices, then reads the results from its fields, the preferences and the log. Time comes from a
// clock moved by hand, so measured spans are exact. The status holder is created on first access,
// which makes the moment of its first instance() call matter. The helper here builds the expected
// span line in a static string, so the returned pointer shows the new text after the next call and
// must be used at once.
const char* kSpanLine(const std::string& seconds) {
    static std::string line;
    line = "게임 시작 후, 종료까지 " + seconds + "초 지났습니다.";
    return line.c_str();
}

// The installed clock function points back at the clock member, so that member has to stay alive
// and in place while the function is in use. It is installed before the manager is created.
struct ManagerTest : ::testing::Test {
    engine::test::HeadlessWorld world;
    flowtest::ManualClock clock;
    GameManager* manager = nullptr;
    void SetUp() override {
        clock.Install();
        engine::Object* cam = world.CreateObject("Main Camera");
        // A position away from the origin lets the first test tell a copied camera position from a
        // default one.
        cam->SetLocalPosition({1, 2, -9});
        manager = world.CreateObject("GameManager")->AddComponent<GameManager>();
        manager->camera = cam->AddComponent<engine::Camera>();
    }
};

}  // namespace

TEST_F(ManagerTest, OnlyInitReadyAndPlayGameWriteTheManagersState) {
    manager->Ready();
    EXPECT_EQ(manager->state, GameState::READY);
    EXPECT_TRUE(world.log().Contains("Ready"));
    EXPECT_EQ(world.prefs().GetInt(common::PrefKeys::READY_FAST), 1);
    EXPECT_EQ(manager->cameraOriginPos, (engine::Vec3{1, 2, -9}));
    // Time is stopped first so that PlayGame visibly has to set the scale back to 1.
    world.time().SetTimeScale(0);
    manager->PlayGame();
    EXPECT_EQ(manager->state, GameState::PLAY);
    EXPECT_EQ(world.time().timeScale(), 1);
    EXPECT_TRUE(world.log().Contains("PlayGame"));
    manager->InitGame(true);
    EXPECT_EQ(manager->state, GameState::NONE);
    manager->ShowCamera(false);
    EXPECT_FALSE(manager->camera->enabled());
}

TEST_F(ManagerTest, StatusHolderCopiesTheManagersStateOnceAtCreation) {
    manager->Ready();
    // The first instance() call must come after Ready(), because the holder copies the state at
    // that moment; the later PlayGame() does not reach it.
    auto* status = common::StatusManager::instance();
    EXPECT_EQ(status->gameState, GameState::READY);
    manager->PlayGame();
    EXPECT_EQ(status->gameState, GameState::READY);
}

// The holder keeps its old state when there is no screen to forward to, so the first call leaves
// NONE. With a screen, both the screen and the holder change.
TEST_F(ManagerTest, SetStateWithoutAScreenDoesNothingAndWithOneForwardsOncePerChange) {
    auto* status = common::StatusManager::instance();
    status->Set_State(GameState::PLAY);
    EXPECT_EQ(status->gameState, GameState::NONE);
    auto* screen = world.CreateObject("InGameUI")->AddComponent<InGameUI>();
    status->inGameUI = screen;
    status->Set_State(GameState::TUTORIAL);
    EXPECT_EQ(screen->nowState, GameState::TUTORIAL);
    EXPECT_EQ(status->gameState, GameState::TUTORIAL);
    // The test leaves status->inGameUI as it is, so Set_State itself has to notice that the screen
    // no longer exists.
    world.Destroy(&screen->object());
    world.Tick(0.1);
    status->Set_State(GameState::PLAY);
    EXPECT_EQ(status->gameState, GameState::TUTORIAL) << "the screen is gone";
}

TEST_F(ManagerTest, EachPauseMeasuresTheSpanSinceTheLatestStartOrResume) {
    manager->SetStartTime();
    EXPECT_TRUE(world.log().Contains("시작 시간 : 2024-05-01 10:00:00"));
    // The pause falls at 10:01:15.34. The time is printed in whole seconds, while the span keeps
    // one decimal: 75.3.
    clock.Advance(75.34);
    world.NotifyPause(true);
    EXPECT_TRUE(manager->isPaused);
    EXPECT_TRUE(world.log().Contains("종료 시간 : 2024-05-01 10:01:15"));
    EXPECT_EQ(world.log().Count(kSpanLine("75.3")), 1u);
    clock.Advance(600);  // time in the background does not count
    world.NotifyPause(false);
    EXPECT_FALSE(manager->isPaused);
    // The second pause comes at 10:11:27.34, which is 12.34 seconds after the stored 10:11:15 and
    // is printed as 12.3.
    clock.Advance(12);
    world.NotifyPause(true);
    // The stored start keeps whole seconds, so the resume at 10:11:15.34 counts from :15.
    EXPECT_EQ(world.log().Count(kSpanLine("12.3")), 1u);
}

// A resume that follows no pause must not store a start time. With a start that cannot be parsed,
// the pause still sets its flag, but neither it nor the quit writes an end line.
TEST_F(ManagerTest, ResumeWithoutPauseDoesNothingAndUnreadableStartSendsNothing) {
    world.NotifyPause(false);
    EXPECT_FALSE(world.prefs().HasKey(common::PrefKeys::SAVE_FIRST_TIME));
    world.prefs().SetString(common::PrefKeys::SAVE_FIRST_TIME, "yesterday");
    world.NotifyPause(true);
    EXPECT_TRUE(manager->isPaused);
    world.NotifyQuit();
    for (auto& e : world.log().entries()) EXPECT_EQ(e.message.find("종료 시간"), std::string::npos);
}

TEST(GameManagerViewport, FitsANineBySixteenPicture) {
    struct Case {
        float w, h;
        engine::Rect expected;
    } cases[] = {
        {1080, 1920, {0, 0, 1, 1}},
        {1080, 2400, {0, 0.1f, 1, 0.8f}},         // taller: bars above and below
        {1920, 1920, {0.21875f, 0, 0.5625f, 1}},  // wider: bars left and right
    };
    for (auto& c : cases) {
        engine::Rect r = GameManager::FitViewport(c.w, c.h);
        EXPECT_NEAR(r.x, c.expected.x, 1e-5);
        EXPECT_NEAR(r.y, c.expected.y, 1e-5);
        EXPECT_NEAR(r.width, c.expected.width, 1e-5);
        EXPECT_NEAR(r.height, c.expected.height, 1e-5);
    }
}
