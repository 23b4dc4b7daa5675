// The game's own analytics calls, from the running game scene to the service stand-ins.
#include <gtest/gtest.h>

#include <chrono>

#include "content/prefabs/scenes/SceneNames.h"
#include "game/common/TimeManager.h"
#include "game/flow/GameManager.h"
#include "game/services/AnalysticAssistant.h"
#include "sdk/analytics/analytics_sdk.h"
#include "sdk/analytics/attribution_sdk.h"
#include "support/headless.h"

namespace {

class GameEventsTest : public ::testing::Test {
  protected:
    engine::test::HeadlessWorld world;
    common::DateTime now = *common::TimeManager::Parse("2024-05-01 10:00:00");

    void SetUp() override {
        common::TimeManager::SetClock([this] { return now; });
    }
    sdk::analytics::EventSink& analytics() { return sdk::analytics::AnalyticsSdk::For(world).sink(); }
    sdk::analytics::EventSink& attribution() { return sdk::analytics::AttributionSdk::For(world).sink(); }

    // Start-up to its last step, then the frame that delivers the analytics readiness.
    void StartGame() {
        world.LoadScene(scenes::GAME);
        for (int i = 0; i < 30 && !world.prefs().HasKey("SaveFirstTime"); ++i) world.Tick(0.1);
        ASSERT_TRUE(world.prefs().HasKey("SaveFirstTime"));
        ASSERT_FALSE(common::AnalysticAssistant::it().isReadyFirebase);
        sdk::analytics::AnalyticsSdk::For(world).WaitForChecks();
        world.Tick(0.1);
        ASSERT_TRUE(common::AnalysticAssistant::it().isReadyFirebase);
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
    world.LoadScene(scenes::GAME);
    for (int i = 0; i < 30 && !world.prefs().HasKey("SaveFirstTime"); ++i) world.Tick(0.1);
    Advance(5);
    world.NotifyPause(true);
    EXPECT_TRUE(analytics().recent().empty());
}

}  // namespace
