// The game's own analytics calls, from the running game scene to the service stand-ins.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "content/prefabs/scenes/SceneNames.h"
#include "game/common/TimeManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/StatusManager.h"
#include "game/services/AnalysticAssistant.h"
#include "support/headless.h"
#include "support/local_sdks.h"

namespace {

// Runs the real game scene with a hand-set wall clock. `now` moves through Advance, apart from the
// world's frame time, so ticking through start-up adds nothing to the access times. Tests choose
// how far start-up goes: StartUpToTheCheck stops before analytics is ready, BecomeReady takes the
// last step and StartGame does both.
class GameEventsTest : public ::testing::Test {
  protected:
    engine::test::HeadlessWorld world{engine::test::HeadlessWorld::Online()};
    common::DateTime now = *common::TimeManager::Parse("2024-05-01 10:00:00");

    void SetUp() override {
        // The clock reads `now` on each call, so Advance takes effect at once without setting it
        // again.
        common::TimeManager::SetClock([this] { return now; });
    }
    sdk::analytics::EventSink& analytics() { return test_support::LocalAnalytics().sink(); }
    sdk::analytics::EventSink& attribution() { return test_support::LocalAttribution().sink(); }

    // Start-up to its last step, which starts the analytics check.
    void StartUpToTheCheck() {
        world.LoadScene(scenes::GAME);
        // The saved key marks the end of start-up. At most 30 frames, or 3 virtual seconds, are
        // allowed, and the loop stops on the first frame that has the key, so no extra frame
        // delivers the readiness early.
        for (int i = 0; i < 30 && !world.prefs().HasKey("SaveFirstTime"); ++i) world.Tick(0.1);
        ASSERT_TRUE(world.prefs().HasKey("SaveFirstTime"));
        // Its answer is posted by the check's thread and delivered only by a later frame.
        ASSERT_FALSE(common::AnalysticAssistant::it().isReadyFirebase);
    }
    // The frame that delivers the analytics readiness.
    void BecomeReady() {
        // The wait must come before the tick: the frame can deliver the answer only if the check's
        // thread has already posted it.
        test_support::LocalAnalytics().WaitForChecks();
        world.Tick(0.1);
        ASSERT_TRUE(common::AnalysticAssistant::it().isReadyFirebase);
    }
    void StartGame() {
        StartUpToTheCheck();
        BecomeReady();
    }
    void Advance(double seconds) {
        // Counts in whole microseconds, so fractions of a second survive: 75.34 s becomes about
        // 75,340,000.
        now += std::chrono::microseconds(static_cast<std::int64_t>(seconds * 1e6));
    }
};

TEST_F(GameEventsTest, PausingSendsTheAccessTimeToAnalyticsOnly) {
    StartGame();
    Advance(75.34);
    world.NotifyPause(true);
    // Resuming starts a new span. Without it the quit would report the time since launch, 75.34 +
    // 12 = 87.34 s, as 87.3.
    world.NotifyPause(false);
    Advance(12);
    // Quitting reports the access time just as pausing does, hence the second event.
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
    // Gives the pause a real span to report, so an empty list means that the event was held back
    // for lack of readiness.
    Advance(5);
    world.NotifyPause(true);
    EXPECT_TRUE(analytics().recent().empty());
}

TEST_F(GameEventsTest, StageResultsReachTheServicesOnlyOnceAnalyticsIsReady) {
    StartUpToTheCheck();
    auto* status = common::StatusManager::instance();
    // The stage number counts from 0 while the events count from 1: 4 becomes "005" in the names,
    // padded to three digits, and a plain "5" in af_level.
    status->curShowStageNum = 4;
    status->Set_State(common::GameState::CLEAR);
    status->Set_State(common::GameState::FAILED);
    EXPECT_TRUE(analytics().recent().empty());
    // Attribution also records events of its own start-up, so its list is filtered by name prefix
    // before counting.
    auto levelEvents = [&] {
        std::vector<sdk::analytics::RecordedEvent> found;
        for (const auto& e : attribution().recent())
            if (e.name.rfind("Level_", 0) == 0) found.push_back(e);
        return found;
    };
    EXPECT_TRUE(levelEvents().empty());

    BecomeReady();
    // The same two results as before readiness. Exactly two analytics events afterwards show that
    // the earlier pair was dropped, not queued and sent late.
    status->Set_State(common::GameState::CLEAR);
    status->Set_State(common::GameState::FAILED);
    ASSERT_EQ(analytics().recent().size(), 2u);
    // The name is compared letter by letter, spelling included; reports on the service side would
    // see a changed spelling as a different event.
    EXPECT_EQ(analytics().recent()[0].name, "Level_005_achived");
    const common::EventParameters level{{"af_level", "5"}, {"clear_type", "clear"}};
    EXPECT_EQ(analytics().recent()[0].parameters, level);
    EXPECT_EQ(analytics().recent()[1].name, "005Stage_Fail");
    ASSERT_EQ(levelEvents().size(), 1u);
    EXPECT_EQ(levelEvents()[0].name, "Level_005_achived");
    EXPECT_EQ(levelEvents()[0].parameters, level);
}

}  // namespace
