// A headless world with a scripted ad SDK and a scripted HTTP client: the test fires the
// SDK's events and reads the ad log's records without sockets, on the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdsLogController.h"
#include "game/ads/AdsManager.h"
#include "game/ads/HVNMoPubBase.h"
#include "game/ads/HvnMoPubManager.h"
#include "game/common/Settings.h"
#include "scripted_sdk.h"
#include "support/fake_http.h"
#include "support/headless.h"

namespace adstest {

inline constexpr const char* kRewardedId = "rv-unit";
inline constexpr const char* kInterstitialId = "is-unit";
inline constexpr const char* kBannerId = "bn-unit";

class AdsTest : public ::testing::Test {
  protected:
    AdsTest() {
        auto scripted = std::make_unique<ScriptedSdk>();
        sdk = scripted.get();
        sdk::ads::InstallSdk(world, std::move(scripted));
        auto fake = std::make_unique<engine::test::FakeHttpClient>();
        http = fake.get();
        world.SetHttp(std::move(fake));
        common::Settings::Patch(
            {{"ads",
              {{"units",
                {{"rewardedVideo", {kRewardedId}},
                 {"interstitial", {kInterstitialId}},
                 {"banner", {kBannerId}}}},
               {"logServer", {{"devHost", "http://127.0.0.1:9"}, {"serviceHost", "https://log.test"}}}}}});
        world.prefs().SetString(common::HvnMoPubManager::kUserIdKey, "4242");
    }

    // AdsManager::Init, then (unless told otherwise) the SDK reports itself initialised.
    common::AdsManager* StartAds(bool sdkReportsReady = true) {
        auto* ads = common::AdsManager::instance();
        ads->Init();
        if (sdkReportsReady) ReportSdkReady();
        return ads;
    }
    void ReportSdkReady() {
        sdk->initialized = true;
        sdk->events.sdkInitialized.Invoke(kRewardedId);
    }

    common::HvnMoPubManager& wrapper() { return common::HvnMoPubManager::Instance(); }
    HVNGSP::AdsLogController& adLog() { return *HVNGSP::AdsLogController::Instance(); }

    // Every ad record reported so far, posted or still queued, in order.
    std::vector<std::string> Records() {
        std::vector<std::string> out;
        for (const auto& sent : http->requests()) out.push_back(sent.request.body);
        const auto& queue = adLog().queue();
        for (size_t i = adLog().sending() ? 1 : 0; i < queue.size(); ++i) out.push_back(queue[i].jsonData);
        return out;
    }
    std::string LastRecord() {
        auto all = Records();
        return all.empty() ? "" : all.back();
    }
    size_t RecordCount() { return Records().size(); }

    // The results delivered to show requests made with Collect(), in order.
    std::vector<HVNGSP::Ads::EResult> results;
    HVNGSP::Ads::HVNMoPubBase::ResultHandler Collect() {
        return [this](HVNGSP::Ads::EResult r) { results.push_back(r); };
    }

    engine::test::HeadlessWorld world;
    ScriptedSdk* sdk = nullptr;
    engine::test::FakeHttpClient* http = nullptr;
};

}  // namespace adstest
