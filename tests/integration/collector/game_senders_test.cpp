// The game's own senders post to the collector as they would to the real services: the ad
// log (an ad record and a signed record), the game manager's signed upload, the analytics
// sink's batch, and the error reporter's plain report and screenshot upload. What the
// collector keeps is what the dashboard then shows.
#include <gtest/gtest.h>

#include "engine/core/screen_capture.h"
#include "engine/render/image_io.h"
#include "game/ads/AdsLogController.h"
#include "game/common/Settings.h"
#include "game/diagnostics/HvnPluginLogger.h"
#include "game/diagnostics/LogCollector.h"
#include "game/flow/GameManager.h"
#include "game/services/JWTManager.h"
#include "local_collector.h"
#include "sdk/analytics/event_sink.h"
#include "support/headless.h"
#include "support/traffic_wait.h"

namespace {

using HvnLogCollector::LogCollector;

class Native : public HvnNativeExtention::IHalvornNativeExtension {
  public:
    std::string GetNetworkStatus() override { return "WIFI"; }
};

LogCollector::InitParam ReportParam(Native& native, bool screenshot) {
    auto p = LogCollector::InitParam::FromSettings();
    p.AppId = 2012;
    p.PlatformType = HvnEnums::EPlatformType::Android;
    p.Deploy = HvnEnums::EDeploy::DEV_STABLE;
    p.Country = "KR";
    p.Market = HvnEnums::EMarket::google;
    p.EnableScreenCapture = screenshot;
    p.GetHvnNativeExtension = [&native]() -> HvnNativeExtention::IHalvornNativeExtension* { return &native; };
    return p;
}

TEST(CollectorWithTheGame, KeepsWhatEachSenderPostsAndTheDashboardCountsIt) {
    engine::test::HeadlessWorld world{engine::test::HeadlessWorld::Online()};
    collector_test::LocalCollector local;
    HvnPluginLogger::PlatformType = HvnEnums::EPlatformType::Android;
    common::Settings::Patch({{"ads", {{"logServer", {{"devHost", local.Url("")}}}}},
                             {"diagnostics",
                              {{"slack",
                                {{"incomingMessageUrl", local.Url("/slack/incoming")},
                                 {"filesUploadUrl", local.Url("/slack/api/files.upload")}}}}}});
    world.Service<engine::ScreenCapture>().SetCapturer([](const std::string& path) {
        std::vector<std::uint8_t> rgba(4 * 3 * 4, 0x80);
        return engine::render::WritePng(path, 4, 3, rgba);
    });

    auto* adLog = HVNGSP::AdsLogController::Instance();
    adLog->Initialize(10, /*isDev=*/true);
    adLog->SendAdsLog(2012, "a", 3, "k", -2, -2, std::nullopt, 9);
    adLog->SendAdsLog(2012, "a", 2, "r", 0, 1,
                      HVNGSP::AdLogJson::ParseKeepingText(R"({"net":"house","rev":0.25,"cntr":"KR"})"), 9);
    adLog->SendInappLog(2012, "c1", "m \"quoted\"", std::nullopt, 9);
    auto* manager = world.CreateObject("GameManager")->AddComponent<common::GameManager>();
    manager->init = true;
    manager->JWT(common::JWTManager::JWTKey(2012, 9, "c2", "direct", ""));

    sdk::analytics::SinkOptions options;
    options.collector.url = local.Url("/events");
    options.collector.batchSize = 3;
    sdk::analytics::EventSink sink(world, "analytics", options);
    sink.Record("Level_005_achived", {{"af_level", "5"}, {"clear_type", "clear"}});
    sink.Record("005Stage_Fail", {});
    sink.Record("005 Stage_Star_3", {});

    Native native;
    LogCollector* reporter = LogCollector::Instance();
    ASSERT_TRUE(reporter->Init(ReportParam(native, false)));
    reporter->SetEnableRemoteReport(true);
    world.log().Write(engine::LogType::Error, "book is null", "Shelf.Build ()");
    constexpr std::size_t kExpected = 3 + 1 + 3 + 1;
    test_support::StepUntil(
        world, 0.01, [&] { return local.store().RecordCount() >= kExpected - 1; }, 3000);
    ASSERT_TRUE(reporter->Init(ReportParam(native, true)));
    world.log().Write(engine::LogType::Exception, "shelf is gone", "Shelf.Start ()");
    test_support::StepUntil(
        world, 0.01, [&] { return local.store().RecordCount() >= kExpected + 1; }, 3000);
    ASSERT_EQ(local.store().RecordCount(), kExpected + 1) << local.printed();
    EXPECT_TRUE(world.log().Contains("[ AdsLogController::Co_SendLog ] result: ok"));
    EXPECT_EQ(local.printed().find("refused"), std::string::npos) << local.printed();
    EXPECT_NE(
        local.printed().find(
            R"(/dev/log/ad {"game_code":"2012", "os":"a", "type":"3", "evt":"k", "tier":"-2", "place":"-2", "user_id":"9"})"),
        std::string::npos)
        << local.printed();

    collector::SqliteStore& store = local.store();
    EXPECT_EQ(store.Placements(), engine::Json::parse(R"([{"type":2,"place":1,"evt":"r","n":1},
                                                         {"type":3,"place":-2,"evt":"k","n":1}])"));
    const engine::Json revenue = store.Revenue();
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0]["network"], "house");
    EXPECT_DOUBLE_EQ(revenue[0]["revenue"].get<double>(), 0.25);
    const engine::Json stages = store.Stages();
    ASSERT_EQ(stages.size(), 1u);
    EXPECT_EQ(stages[0]["stage"], 5);
    EXPECT_EQ(stages[0]["clears"], 1);
    EXPECT_EQ(stages[0]["fails"], 1);
    EXPECT_EQ(stages[0]["star3"], 1);
    const engine::Json players = store.Players();
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0]["players"], 1) << "one user id, however many records";

    const engine::Json errors = store.Errors();
    ASSERT_EQ(errors.size(), 2u) << errors.dump();
    const engine::Json& shot = errors[0]["message"] == "shelf is gone" ? errors[0] : errors[1];
    EXPECT_EQ(shot["type"], "Exception");
    const std::string png = store.Screenshot(std::stoull(shot["screenshot"].get<std::string>()));
    EXPECT_EQ(png.substr(0, 4), "\x89PNG");
    reporter->SetEnableRemoteReport(false);
}

}  // namespace
