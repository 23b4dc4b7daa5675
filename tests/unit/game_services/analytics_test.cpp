/*
 * Checks how analytics events are named, gated and delivered, by reading back what the sink of
 * each service recorded. LogEvent drops an event until the start-up check has succeeded; from then
 * on it sends to analytics, and to attribution as well when its last argument is true. SendEvent
 * reaches attribution and FireBaseLogEvent reaches analytics without that gate. Tests that depend
 * on the gate call MakeReady first or leave it out on purpose.
 */
#include <filesystem>
#include <fstream>

#include "engine/core/json.h"

#include "game/common/Settings.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/HvnAppsFlyerConfiguration.h"
#include "services_fixture.h"

using common::AnalyticsEvents::AccessTime;
using services_test::Names;
using services_test::ServicesTest;
using services_test::TickUntilChecked;

namespace {

TEST_F(ServicesTest, ReadinessArrivesOnTheFrameAfterTheCheckAndNeverInsideTheCall) {
    assistant().Init_Firebase();
    EXPECT_TRUE(world.log().Contains("Init_Firebase 호출"));
    EXPECT_FALSE(assistant().isReadyFirebase);
    // TickUntilChecked gives the number of frames the check took; the test with the unwritable
    // folder gets -1 because readiness never comes.
    EXPECT_EQ(TickUntilChecked(world), 1);
    EXPECT_TRUE(world.log().Contains("FireBase Available!!!"));
    EXPECT_TRUE(analytics().HasDefaultApp());
    EXPECT_EQ(analytics().logLevel(), sdk::analytics::LogLevel::Debug);
}

TEST_F(ServicesTest, AnUnwritableDataFolderLeavesAnalyticsUnreadyAndDropsEverything) {
    std::string blocker = world.dataFolder() + "/not-a-folder";
    // A regular file sits where the probe needs a parent folder, so creating /sub fails whatever
    // rights the user running the test has. The temporary stream closes at the end of the
    // statement, so the file exists before the probe looks.
    std::ofstream(blocker) << "x";
    analytics().SetProbeFolder(blocker + "/sub");
    assistant().Init_Firebase();
    EXPECT_EQ(TickUntilChecked(world), -1);
    EXPECT_EQ(world.log().Count("Could not resolve all Firebase dependencies: UnavailableStorage"), 1u);
    EXPECT_FALSE(assistant().LogEvent("Time_Add_Use", {}, true));
    EXPECT_TRUE(analytics().sink().recent().empty());
    EXPECT_TRUE(attribution().sink().recent().empty());
}

TEST_F(ServicesTest, BeforeReadinessNothingReachesEitherServiceAndNothingIsKept) {
    int stage = 4;
    EXPECT_FALSE(assistant().LogEvent(common::AnalyticsEvents::LevelAchived(stage),
                                      common::AnalyticsEvents::LevelAchivedParameters(stage), true));
    // Becoming ready replays nothing: the event refused above is gone, not queued.
    MakeReady();
    EXPECT_TRUE(analytics().sink().recent().empty());
    EXPECT_TRUE(attribution().sink().recent().empty());

    EXPECT_TRUE(assistant().LogEvent(common::AnalyticsEvents::LevelAchived(stage),
                                     common::AnalyticsEvents::LevelAchivedParameters(stage), true));
    ASSERT_EQ(analytics().sink().recent().size(), 1u);
    ASSERT_EQ(attribution().sink().recent().size(), 1u);
    // Stages count from 0 and levels from 1, so stage 4 is reported as level 5 and as Level_005 in
    // the name.
    const common::EventParameters expected{{"af_level", "5"}, {"clear_type", "clear"}};
    EXPECT_EQ(analytics().sink().recent()[0].parameters, expected);
    EXPECT_EQ(attribution().sink().recent()[0].parameters, expected);
    EXPECT_TRUE(world.log().Contains("Appsflyer Log Event : Level_005_achived"));
    EXPECT_TRUE(world.log().Contains("FireBase Log Event : Level_005_achived"));
}

TEST_F(ServicesTest, AnalyticsOnlyEventsStayOffTheAttributionService) {
    MakeReady();
    // The map is empty but present, which is why FireBase Null stays out of the log, unlike the
    // call without a map further down.
    EXPECT_TRUE(assistant().LogEvent(common::AnalyticsEvents::kTimeAddUse, {}, false));
    EXPECT_EQ(Names(analytics().sink()), std::vector<std::string>{"Time_Add_Use"});
    EXPECT_TRUE(analytics().sink().recent()[0].parameters.empty());
    EXPECT_TRUE(attribution().sink().recent().empty());
    EXPECT_FALSE(world.log().Contains("FireBase Null"));
}

TEST_F(ServicesTest, AdViewGoesToAttributionWhetherOrNotAnalyticsIsReady) {
    HvnAppsFlyerConfiguration::SendEvent(common::AnalyticsEvents::kAdView,
                                         common::AnalyticsEvents::AdViewParameters());
    ASSERT_EQ(attribution().sink().recent().size(), 1u);
    EXPECT_EQ(attribution().sink().recent()[0].name, "af_ad_view");
    EXPECT_EQ(attribution().sink().recent()[0].parameters,
              (common::EventParameters{{"AFInAppEventType.AD_VIEW", "1"}}));
    EXPECT_TRUE(analytics().sink().recent().empty());
}

TEST_F(ServicesTest, AnAbsentMapLogsFireBaseNullAndStillSendsTheBareEvent) {
    // No MakeReady here: the readiness gate sits in LogEvent, and this direct call reaches the
    // analytics sink without it.
    assistant().FireBaseLogEvent(AccessTime(12));
    ASSERT_EQ(Names(analytics().sink()), std::vector<std::string>{"AccessTime_12"});
    EXPECT_TRUE(analytics().sink().recent()[0].parameters.empty());
    EXPECT_EQ(world.log().Count("FireBase Null"), 1u);
    EXPECT_TRUE(world.log().Contains("FireBase Log Event : AccessTime_12"));
}

TEST_F(ServicesTest, ParametersKeepTheirOrderInTheEventFile) {
    MakeReady();
    // The keys are out of alphabetical order so that sorting would show, and the quotes and
    // newline have to be escaped for the event to fit on the single line read back.
    assistant().LogEvent("ordered", {{"z", "1"}, {"a", "say \"hi\"\n"}, {"m", "3"}}, false);
    std::ifstream in(analytics().sink().filePath());
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    auto parsed = engine::Json::parse(line);
    EXPECT_EQ(parsed["name"], "ordered");
    std::vector<std::string> keys;
    for (auto it = parsed["params"].begin(); it != parsed["params"].end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_EQ(parsed["params"]["a"], "say \"hi\"\n");
}

TEST(AnalyticsEventNames, AreByteExact) {
    using namespace common::AnalyticsEvents;
    struct Case {
        std::string actual;
        std::string expected;
    };
    // Stage numbers are raised by one and padded to at least three digits, so 4 gives 005 and 999
    // gives 1000. AccessTime keeps one decimal, rounds halves up (0.25 becomes 0.3) and drops a
    // zero decimal (2.96 becomes 3, 0.04 becomes 0). Of the Stage_ names only Stage_Fail has no
    // space after its number.
    const Case cases[] = {
        {LevelAchived(6), "Level_007_achived"},
        {StageFail(4), "005Stage_Fail"},
        {StageFail(999), "1000Stage_Fail"},
        {StageRetry(4), "005 Stage_Retry"},
        {StageContinue(0), "001 Stage_Continue"},
        {StageStar(11, 3), "012 Stage_Star_3"},
        {StageStar(11, 2), "012 Stage_Star_2"},
        {StageStar(11, 1), "012 Stage_Star_1"},
        {StageNumber(1233), "1234"},
        {kTimeAddUse, "Time_Add_Use"},
        {kAdView, "af_ad_view"},
        {kAdClick, "af_ad_click"},
        {AccessTime(75.34), "AccessTime_75.3"},
        {AccessTime(12), "AccessTime_12"},
        {AccessTime(0), "AccessTime_0"},
        {AccessTime(0.04), "AccessTime_0"},
        {AccessTime(2.96), "AccessTime_3"},
        {AccessTime(0.25), "AccessTime_0.3"},
        {AccessTime(3600.05), "AccessTime_3600.1"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
    EXPECT_EQ(LevelAchivedParameters(999),
              (common::EventParameters{{"af_level", "1000"}, {"clear_type", "clear"}}));
    EXPECT_EQ(AdClickParameters(), (common::EventParameters{{"AFInAppEventType.AD_CLICK", "1"}}));
}

TEST_F(ServicesTest, AttributionStartsOnceAndHearsItsConversionDataNextFrame) {
    auto* config = HvnAppsFlyerConfiguration::Instance();
    EXPECT_EQ(config->object().name(), "HvnAppsFlyerConfiguration");
    EXPECT_EQ(config->APP_ID, common::Settings::Text("statics.androidAppId"));
    EXPECT_EQ(config->DEV_KEY.size(), 22u);
    config->Initialze();
    config->Initialze();
    EXPECT_TRUE(config->Isinitialized());
    EXPECT_TRUE(attribution().started());
    EXPECT_TRUE(attribution().adRevenueStarted());
    EXPECT_EQ(attribution().appId(), config->APP_ID);
    // rfind with position 0 can match only at the start of the message, so this is a prefix test.
    auto heard = [&] {
        for (const auto& e : world.log().entries())
            if (e.message.rfind("[attribution] didReceiveConversionData: ", 0) == 0) return true;
        return false;
    };
    EXPECT_FALSE(heard());
    world.Tick(0.1);
    EXPECT_EQ(HvnAppsFlyerConfiguration::Instance(), config);
    EXPECT_TRUE(heard());
    // The key itself must not turn up in any log message, neither from starting nor from the
    // conversion data.
    for (const auto& e : world.log().entries()) EXPECT_EQ(e.message.find(config->DEV_KEY), std::string::npos);
}

}  // namespace
