// A maintainer's real SDK goes in through the per-world install points: the game's code
// paths then reach it instead of the local stand-ins, without a change to game code.
#include <gtest/gtest.h>

#include "game/common/Settings.h"
#include "game/services/AnalysticAssistant.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/HvnAppsFlyerConfiguration.h"
#include "sdk/analytics/analytics_sdk.h"
#include "sdk/analytics/attribution_sdk.h"
#include "support/headless.h"

namespace {

using sdk::analytics::Parameters;

// Both recording SDKs write into this one list, so the order of calls across the two can be
// checked, not just the order within each.
struct Calls {
    std::vector<std::string> lines;
};

class RecordingAnalytics : public sdk::analytics::AnalyticsSdk {
  public:
    explicit RecordingAnalytics(Calls& calls) : calls_(calls) {}
    // Answers inside the call, with no thread or later frame. That is why the test can expect
    // isReadyFirebase straight after Init_Firebase, without a tick.
    void CheckAndFixDependenciesAsync(std::function<void(sdk::analytics::DependencyStatus)> onDone) override {
        calls_.lines.push_back("analytics check");
        onDone(sdk::analytics::DependencyStatus::Available);
    }
    bool HasDefaultApp() const override { return true; }
    void SetLogLevel(sdk::analytics::LogLevel) override { calls_.lines.push_back("analytics log level"); }
    void LogEvent(const std::string& name, const Parameters& parameters) override {
        // Keeps the number of parameters rather than their contents: an event with two of them is
        // written as "analytics Level_001_achived 2".
        calls_.lines.push_back("analytics " + name + " " + std::to_string(parameters.size()));
    }

  private:
    // A reference, since the SDK object is handed over to the install function while the test goes
    // on reading the lines.
    Calls& calls_;
};

// The overrides with empty bodies leave no line, so the expected list says nothing about debug
// switches, AFLog or ClearListener.
class RecordingAttribution : public sdk::analytics::AttributionSdk {
  public:
    explicit RecordingAttribution(Calls& calls) : calls_(calls) {}
    void InitSDK(const std::string&, const std::string& appId, sdk::analytics::ConversionListener*) override {
        // Recording the app id shows that the patched setting travelled through the configuration
        // into the SDK.
        calls_.lines.push_back("attribution init " + appId);
    }
    void SetIsDebug(bool) override {}
    void StartSDK() override { calls_.lines.push_back("attribution start"); }
    void SendEvent(const std::string& name, const Parameters&) override {
        calls_.lines.push_back("attribution " + name);
    }
    void AdRevenueSetIsDebug(bool) override {}
    void AdRevenueStart(sdk::analytics::AdRevenueSource) override {
        calls_.lines.push_back("attribution revenue start");
    }
    void LogAdRevenue(const sdk::analytics::AdRevenue& revenue) override {
        calls_.lines.push_back("attribution revenue " + revenue.monetizationNetwork);
    }
    void AFLog(const std::string&, const std::string&) override {}
    void ClearListener(sdk::analytics::ConversionListener*) override {}

  private:
    Calls& calls_;
};

TEST(SdkInstallPoints, TheGameTalksToTheInstalledSdksOnly) {
    engine::test::HeadlessWorld world;
    // Patched before Initialze, which passes this id on to InitSDK.
    common::Settings::Patch({{"statics", {{"androidAppId", "app.test"}}}});
    Calls calls;
    // Both SDKs go in before the first game call, so that initialisation already reaches them.
    sdk::analytics::InstallAnalytics(world, std::make_unique<RecordingAnalytics>(calls));
    sdk::analytics::InstallAttribution(world, std::make_unique<RecordingAttribution>(calls));

    HvnAppsFlyerConfiguration::Instance()->Initialze();
    common::AnalysticAssistant::it().Init_Firebase();
    EXPECT_TRUE(common::AnalysticAssistant::it().isReadyFirebase);
    // Stage index 0 becomes Level_001: the name counts from one and is padded to three digits.
    // With true as the last argument the event reaches both SDKs, attribution first.
    common::AnalysticAssistant::it().LogEvent(common::AnalyticsEvents::LevelAchived(0),
                                              common::AnalyticsEvents::LevelAchivedParameters(0), true);
    HvnAppsFlyerConfiguration::SendEvent(common::AnalyticsEvents::kAdView,
                                         common::AnalyticsEvents::AdViewParameters());
    sdk::ads::ImpressionData impression;
    impression.networkName = "net";
    HvnAppsFlyerConfiguration::LogAdRevenue(impression);

    // Comparing the whole list makes an extra, missing or reordered call fail. Initialze accounts
    // for the first three lines, Init_Firebase for the next two, LogEvent for one line in each
    // SDK, and SendEvent and LogAdRevenue for the last two. The "net" at the end is the
    // impression's networkName, carried over as the monetization network.
    EXPECT_EQ(calls.lines,
              (std::vector<std::string>{"attribution init app.test", "attribution start",
                                        "attribution revenue start", "analytics check", "analytics log level",
                                        "attribution Level_001_achived", "analytics Level_001_achived 2",
                                        "attribution af_ad_view", "attribution revenue net"}));
}

}  // namespace
