// The game's own analytics calls, from the running game scene to the service stand-ins.
#include <gtest/gtest.h>

#include <chrono>

#include "content/prefabs/scenes/SceneNames.h"
#include "game/common/TimeManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/StatusManager.h"
#include "game/services/AnalysticAssistant.h"
#include "sdk/analytics/analytics_sdk.h"
#include "sdk/analytics/attribution_sdk.h"
#include "support/headless.h"

namespace {

class GameEventsTest : public ::testing::Test {
  protected:
    engine::test::HeadlessWorld world{engine::test::HeadlessWorld::Online()};
    common::DateTime now = *common::TimeManager::Parse("2024-05-01 10:00:00");

    void SetUp() override {
        common::TimeManager::SetClock([this] { return now; });
    }
    sdk::analytics::EventSink& analytics() { return sdk::analytics::AnalyticsSdk::For(world).sink(); }
    sdk::analytics::EventSink& attribution() { return sdk::analytics::AttributionSdk::For(world).sink(); }

    // Start-up to its last step, which starts the analytics check.
    void StartUpToTheCheck() {
        world.LoadScene(scenes::GAME);
        for (int i = 0; i < 30 && !world.prefs().HasKey("SaveFirstTime"); ++i) world.Tick(0.1);
        ASSERT_TRUE(world.prefs().HasKey("SaveFirstTime"));
        // Its answer is posted by the check's thread and delivered only by a later frame.
        ASSERT_FALSE(common::AnalysticAssistant::it().isReadyFirebase);
    }
    // The frame that delivers the analytics readiness.
    void BecomeReady() {
        sdk::analytics::AnalyticsSdk::For(world).WaitForChecks();
        world.Tick(0.1);
        ASSERT_TRUE(common::AnalysticAssistant::it().isReadyFirebase);
    }
    void StartGame() {
        StartUpToTheCheck();
        BecomeReady();
    }
    void Advance(double seconds) {
        now += std::chrono::microseconds(static_cast<std::int64_t>(seconds * 1e6));
    }
};

TEST_F(GameEventsTest, PausingSendsTheAccessTimeToAnalyticsOnly) {
    StartGame();
    Advance(75.34);
    world.NotifyPause(true);
    world.NotifyPause(false);
    Advance(12);
    world.NotifyQuit();
    ASSERT_EQ(analytics().recent().size(), 2u);
    EXPECT_EQ(analytics().recent()[0].name, "AccessTime_75.3");
    // The resume time is stored as text to the second (10:01:15), so 12 s later reads 12.3.
    EXPECT_EQ(analytics().recent()[1].name, "AccessTime_12.3");
    EXPECT_TRUE(analytics().recent()[0].parameters.empty());
    EXPECT_FALSE(world.log().Contains("FireBase Null"));
    // Attribution heard only its own start-up, never these.
    for (const auto& e : attribution().recent()) EXPECT_NE(e.name.rfind("AccessTime_", 0), 0u);
}

TEST_F(GameEventsTest, APauseBeforeReadinessSendsNothing) {
    StartUpToTheCheck();
    Advance(5);
    world.NotifyPause(true);
    EXPECT_TRUE(analytics().recent().empty());
}

TEST_F(GameEventsTest, StageResultsReachTheServicesOnlyOnceAnalyticsIsReady) {
    StartUpToTheCheck();
    auto* status = common::StatusManager::instance();
    status->curShowStageNum = 4;
    status->Set_State(common::GameState::CLEAR);
    status->Set_State(common::GameState::FAILED);
    EXPECT_TRUE(analytics().recent().empty());
    std::size_t attributionBefore = attribution().recent().size();

    BecomeReady();
    status->Set_State(common::GameState::CLEAR);
    status->Set_State(common::GameState::FAILED);
    ASSERT_EQ(analytics().recent().size(), 2u);
    EXPECT_EQ(analytics().recent()[0].name, "Level_005_achived");
    const common::EventParameters level{{"af_level", "5"}, {"clear_type", "clear"}};
    EXPECT_EQ(analytics().recent()[0].parameters, level);
    EXPECT_EQ(analytics().recent()[1].name, "005Stage_Fail");
    ASSERT_EQ(attribution().recent().size(), attributionBefore + 1);
    EXPECT_EQ(attribution().recent().back().name, "Level_005_achived");
    EXPECT_EQ(attribution().recent().back().parameters, level);
}

}  // namespace
