// The ad units' state machines and the wrapper's routing: one result per accepted show,
// at the moment each format decides it, and the bounded reloading.
#include <climits>
#include <cstdlib>

#include "ads_fixture.h"
#include "game/ads/HVNMoPubInterstitialAd.h"
#include "game/ads/HVNMoPubRewardedVideo.h"

using HVNGSP::Ads::ELogState;
using HVNGSP::Ads::EMoPubAdType;
using HVNGSP::Ads::EResult;
using HVNGSP::Ads::HVNMoPubAdInfo;

namespace {

// Drives the ad units through the wrapper or directly, with a scripted SDK whose events the tests
// fire by hand. A show is either refused inside the call, with its reason as the result, or
// accepted, which sets the unit's placement until a single result is delivered and the placement
// returns to 0. Results after SDK events come on later frames, so the tests step the clock to just
// before and just after the deciding moment. Other tests cover start-up, the stored user id and
// the debug log.
class AdUnits : public adstest::AdsTest {
  protected:
    HVNGSP::Ads::HVNMoPubBase& Unit(EMoPubAdType type) { return *wrapper().GetUnit(type); }
};

TEST_F(AdUnits, EveryRefusalIsDeliveredAtOnce) {
    StartAds(/*sdkReportsReady=*/false);
    auto& w = wrapper();

    w.ShowAd(EMoPubAdType::BANNER, 3, 4, Collect());
    EXPECT_EQ(w.AdPlacementNow, 0) << "a banner request changes neither placement nor tier";
    EXPECT_EQ(w.AdTierNow, 0);
    // The SDK is not ready, so this is refused, but the placement and tier are already recorded by
    // then.
    w.ShowAd(EMoPubAdType::INTERSTITIAL_AD, 2, 1, Collect());
    EXPECT_EQ(w.AdPlacementNow, 2) << "set before the SDK check";
    EXPECT_EQ(w.AdTierNow, 1);

    ReportSdkReady();
    // Each call fails a later check than the one before: first the ad type, then placement 0. The
    // next call passes and occupies the unit, and the last one finds it busy. The accepted show
    // adds no result yet, so six calls give five entries.
    w.ShowAd(EMoPubAdType::UNKNOWN, 1, 0, Collect());
    w.ShowAd(EMoPubAdType::INTERSTITIAL_AD, 0, 0, Collect());
    w.ShowAd(EMoPubAdType::INTERSTITIAL_AD, 1, 0, Collect());  // runs
    w.ShowAd(EMoPubAdType::INTERSTITIAL_AD, 2, 0, Collect());
    EXPECT_EQ(results,
              (std::vector<EResult>{EResult::UNKNOWN, EResult::NO_INITIALIZED_SDK, EResult::WRONG_AD_TYPE,
                                    EResult::WRONG_PLACEMENT_ID, EResult::ALREADY_RUNNING}));
    EXPECT_EQ(Unit(EMoPubAdType::INTERSTITIAL_AD).currentPlacementId(), 1);

    // The running show still completes normally.
    sdk->events.interstitialShown.Invoke(adstest::kInterstitialId);
    // 0.04 s is enough for the 0.033 s delay between the shown event and the success.
    world.Run(4, 0.01);
    EXPECT_EQ(results.back(), EResult::SHOWN_SUCCESS);
    EXPECT_EQ(Unit(EMoPubAdType::INTERSTITIAL_AD).currentPlacementId(), 0);
}

TEST_F(AdUnits, NothingLoadedRequestsAtOnceWithItsReport) {
    StartAds();
    sdk->rewardedReady = false;
    size_t before = RecordCount();
    wrapper().ShowAd(EMoPubAdType::REWARDED_VIDEO, 3, 0, Collect());
    EXPECT_EQ(results, std::vector<EResult>{EResult::NO_FILLED});
    // No frame has run since StartAds, so the forced load has not gone out and the single request
    // counted here comes from the show attempt.
    EXPECT_EQ(sdk->Count("RequestRewarded rv-unit"), 1);
    auto records = Records();
    // Exactly one record is added, the one for the request: its evt is l, and tier and place are
    // -1 although the show asked for placement 3.
    ASSERT_EQ(records.size(), before + 1);
    EXPECT_NE(records.back().find(R"("type":"1", "evt":"l", "tier":"-1", "place":"-1")"), std::string::npos);
}

TEST_F(AdUnits, ConditionRefusingOrThrowingLeavesTheUnitIdle) {
    StartAds();
    int beforeHooks = 0;
    auto& unit = Unit(EMoPubAdType::INTERSTITIAL_AD);
    unit.SetHVNMoPubAdInfo(HVNMoPubAdInfo(
        EMoPubAdType::INTERSTITIAL_AD, {adstest::kInterstitialId},
        [](int placement) {
            // A condition that throws is treated like one that returns false. Placements 1 and 2
            // take the two paths and must give the same result.
            if (placement == 2) throw std::runtime_error("bad condition");
            return placement != 1;
        },
        [&](int) { ++beforeHooks; }));
    unit.ShowAd(1, Collect());
    unit.ShowAd(2, Collect());
    EXPECT_EQ(results,
              (std::vector<EResult>{EResult::CUSTOME_CONDITION_FALSE, EResult::CUSTOME_CONDITION_FALSE}));
    EXPECT_EQ(unit.currentPlacementId(), 0);
    // The hook runs only after the condition has agreed, so a refused show must leave it uncalled.
    EXPECT_EQ(beforeHooks, 0);
    // Neither refusal may leave the unit marked as running, or this show would be turned away.
    unit.ShowAd(3, Collect());
    EXPECT_EQ(beforeHooks, 1);
    EXPECT_EQ(unit.currentPlacementId(), 3);
}

TEST_F(AdUnits, InterstitialSucceedsExactly0033SecondsAfterShownBeforeTheDismissal) {
    StartAds();
    wrapper().ShowAd(EMoPubAdType::INTERSTITIAL_AD, 1, 0, Collect());
    EXPECT_EQ(sdk->Count("ShowInterstitial is-unit"), 1);
    // 0.033 s pass before the SDK reports the ad as shown and must not count, because the delay
    // runs from that event and not from the call.
    world.Run(3, 0.011);
    sdk->events.interstitialShown.Invoke(adstest::kInterstitialId);
    // Two frames make 0.022 s, still too early; the third reaches 0.033 s.
    world.Run(2, 0.011);
    EXPECT_TRUE(results.empty());
    world.Tick(0.011);
    EXPECT_EQ(results, std::vector<EResult>{EResult::SHOWN_SUCCESS});
    // Taken after the result, so the increase checked below can only come from the dismissal.
    int requestsAfterShow = sdk->Count("RequestInterstitial is-unit");
    sdk->events.interstitialDismissed.Invoke(adstest::kInterstitialId);
    world.Run(4, 0.011);
    EXPECT_EQ(results.size(), 1u) << "the dismissal only reports and reloads";
    EXPECT_EQ(sdk->Count("RequestInterstitial is-unit"), requestsAfterShow + 1);
}

TEST_F(AdUnits, RewardedDecidesOneSecondAfterTheClose) {
    StartAds();
    auto& unit = Unit(EMoPubAdType::REWARDED_VIDEO);

    // Reward, then close: success one second after the close.
    unit.ShowAd(4, Collect());
    sdk->events.rewardedReceivedReward.Invoke(adstest::kRewardedId, "coins", 1);
    sdk->events.rewardedClosed.Invoke(adstest::kRewardedId);
    // Nine frames of 0.1 s and one of 0.09 s stop at 0.99 s after the close; the last 0.01 s
    // completes the second.
    world.Run(9, 0.1);
    world.Tick(0.09);
    EXPECT_TRUE(results.empty());
    world.Tick(0.01);
    EXPECT_EQ(results, std::vector<EResult>{EResult::SHOWN_SUCCESS});

    // A reward that arrives shortly after the close still counts.
    unit.ShowAd(4, Collect());
    sdk->events.rewardedClosed.Invoke(adstest::kRewardedId);
    world.Run(5, 0.1);
    // The reward comes 0.5 s after the close, inside the one-second wait. That wait exists so that
    // the order of the two events does not matter.
    sdk->events.rewardedReceivedReward.Invoke(adstest::kRewardedId, "coins", 1);
    world.Run(6, 0.1);
    EXPECT_EQ(results.back(), EResult::SHOWN_SUCCESS);

    // Closed without a reward.
    unit.ShowAd(3, Collect());
    sdk->events.rewardedClosed.Invoke(adstest::kRewardedId);
    world.Run(11, 0.1);
    EXPECT_EQ(results.back(), EResult::SHOWN_FAILED);

    // Failed to play: failure 0.033 s later.
    unit.ShowAd(3, Collect());
    sdk->events.rewardedFailedToPlay.Invoke(adstest::kRewardedId, "codec");
    // 0.022 s are too short; the third frame reaches 0.033 s and brings the fourth result.
    world.Run(2, 0.011);
    EXPECT_EQ(results.size(), 3u);
    world.Tick(0.011);
    EXPECT_EQ(results.size(), 4u);
    EXPECT_EQ(results.back(), EResult::SHOWN_FAILED);
    EXPECT_EQ(unit.currentPlacementId(), 0);
}

TEST_F(AdUnits, FailedLoadsRetryThreeTimesAfterAForcedRequestUntilAShowAttemptResets) {
    StartAds();
    sdk->interstitialReady = false;
    auto requests = [&] { return sdk->Count("RequestInterstitial is-unit"); };
    world.Tick(0.1);
    ASSERT_EQ(requests(), 1) << "the forced load after the SDK reported ready";
    // Each round allows 0.044 s, enough for a quick retry. The forced load and three retries make
    // 4 requests; the fourth failure starts a back-off of seconds that these frames do not reach.
    for (int failure = 1; failure <= 4; ++failure) {
        sdk->events.interstitialFailed.Invoke(adstest::kInterstitialId, "no fill");
        world.Run(4, 0.011);
    }
    EXPECT_EQ(requests(), 4) << "three quick retries, then the back-off";
    EXPECT_EQ(Unit(EMoPubAdType::INTERSTITIAL_AD).adRequestFailedCount(), 4);

    wrapper().ShowAd(EMoPubAdType::INTERSTITIAL_AD, 1, 0, Collect());
    // The show attempt finds nothing loaded, clears the failure count and requests at once. Three
    // new quick retries then take the total from 5 to 8.
    EXPECT_EQ(requests(), 5);
    for (int failure = 1; failure <= 4; ++failure) {
        sdk->events.interstitialFailed.Invoke(adstest::kInterstitialId, "no fill");
        world.Run(4, 0.011);
    }
    EXPECT_EQ(requests(), 8) << "the show attempt reset the bound";
    EXPECT_EQ(Records().back().find(R"("evt":"f")") != std::string::npos, true);
}

TEST_F(AdUnits, ThrowingShowFailsAtOnceAndTheNextRequestIsAccepted) {
    StartAds();
    int afterHooks = 0;
    auto& unit = Unit(EMoPubAdType::REWARDED_VIDEO);
    unit.SetHVNMoPubAdInfo(HVNMoPubAdInfo(EMoPubAdType::REWARDED_VIDEO, {adstest::kRewardedId}, nullptr,
                                          nullptr, [&](int) { ++afterHooks; }));
    // The SDK call itself throws, so no event will follow. The unit has to deliver the failure,
    // run the after hook and go idle before ShowAd returns, as no frame runs before the checks.
    sdk->throwOnShow = true;
    unit.ShowAd(4, Collect());
    EXPECT_EQ(results, std::vector<EResult>{EResult::SHOWN_FAILED});
    EXPECT_EQ(afterHooks, 1);
    EXPECT_EQ(unit.currentPlacementId(), 0);
    sdk->throwOnShow = false;
    unit.ShowAd(4, Collect());
    EXPECT_EQ(unit.currentPlacementId(), 4);
    // The show that threw is not counted by the scripted SDK, so the one entry belongs to the
    // second attempt.
    EXPECT_EQ(sdk->Count("ShowRewarded rv-unit"), 1);
}

TEST_F(AdUnits, SdkQueryThatThrowsCountsAsNotInitialised) {
    StartAds();
    sdk->throwOnInitializedQuery = true;
    // A throw from the SDK's own query must not escape through the wrapper; it counts as false,
    // and loads and shows are refused accordingly.
    EXPECT_FALSE(wrapper().IsSdkInitialized());
    EXPECT_FALSE(wrapper().IsAdLoaded(EMoPubAdType::INTERSTITIAL_AD));
    wrapper().ShowAd(EMoPubAdType::INTERSTITIAL_AD, 1, 0, Collect());
    EXPECT_EQ(results, std::vector<EResult>{EResult::NO_INITIALIZED_SDK});
}

TEST_F(AdUnits, StartingTheSdkUsesTheRepresentativeIdAndLoadsEveryFormat) {
    StartAds(/*sdkReportsReady=*/false);
    // Both full-screen formats have ids here, and the rewarded one is handed to the SDK as its
    // start-up id.
    EXPECT_EQ(sdk->configuration.adUnitId, adstest::kRewardedId);
    EXPECT_FALSE(sdk->configuration.allowLegitimateInterest);
    ASSERT_EQ(sdk->configuration.mediatedNetworks.size(), 2u);
    EXPECT_EQ(sdk->configuration.mediatedNetworks[0].name, "AdMob");
    EXPECT_EQ(sdk->configuration.mediatedNetworks[1].name, "Vungle");
    EXPECT_EQ(sdk->Count("LoadRewardedAdapters rv-unit"), 1);
    EXPECT_EQ(sdk->Count("LoadInterstitialAdapters is-unit"), 1);
    EXPECT_EQ(sdk->Count("LoadBannerAdapters bn-unit"), 1);

    // A second Initialize before the SDK reported: new units, one subscription.
    auto* firstUnit = wrapper().GetUnit(EMoPubAdType::INTERSTITIAL_AD);
    wrapper().Initialize();
    EXPECT_NE(wrapper().GetUnit(EMoPubAdType::INTERSTITIAL_AD), firstUnit);
    // Initialize may run again before the SDK answers. The wrapper's own subscription must not
    // double, or one report would be handled twice.
    EXPECT_EQ(sdk->events.sdkInitialized.Count(), 1u);
    // The replaced unit has to drop its handler; if it stayed, the count would be three and an old
    // unit would still react to shows.
    EXPECT_EQ(sdk->events.interstitialShown.Count(), 2u) << "the new unit and the attribution handler";
    ReportSdkReady();
    world.Tick(0.1);
    // One request shows that only the current unit performs the forced load.
    EXPECT_EQ(sdk->Count("RequestInterstitial is-unit"), 1);

    // Once initialised, a further Initialize does nothing.
    auto* unit = wrapper().GetUnit(EMoPubAdType::INTERSTITIAL_AD);
    wrapper().Initialize();
    EXPECT_EQ(wrapper().GetUnit(EMoPubAdType::INTERSTITIAL_AD), unit);
}

TEST_F(AdUnits, NoRewardedOrInterstitialIdMeansTheSdkIsNeverStarted) {
    // An empty list and a list holding an empty text both count as having no id. The patch comes
    // before StartAds because start-up reads the units.
    common::Settings::Patch(
        {{"ads",
          {{"units",
            {{"rewardedVideo", nlohmann::json::array()}, {"interstitial", nlohmann::json::array({""})}}}}}});
    StartAds(/*sdkReportsReady=*/false);
    EXPECT_EQ(sdk->Count("InitializeSdk "), 0);
    // The adapter loads are skipped too, so no call of any kind reaches the SDK.
    EXPECT_TRUE(sdk->calls.empty());
    EXPECT_FALSE(wrapper().IsAdLoaded(EMoPubAdType::REWARDED_VIDEO));
}

TEST(AdUserId, FirstRunMakesAPositiveIdThatLaterRunsReadBack) {
    std::string folder = platform::headless::MakeTempFolder("tidyshelf-ads");
    platform::headless::Options o = engine::test::HeadlessWorld::Quick();
    o.dataFolder = folder;
    // Preferences go to a database in the folder shared by both worlds, which lets the id outlive
    // the first one.
    o.sqlitePrefs = true;
    std::int64_t first = 0;
    {
        engine::test::HeadlessWorld world(o);
        sdk::ads::InstallSdk(world, std::make_unique<adstest::ScriptedSdk>());
        // 0 is not a valid id, so the stored value has to be replaced by a new one and not read
        // back.
        world.prefs().SetString(common::HvnMoPubManager::kUserIdKey, "0");
        // Made before Initialize, so the two ids differ only by the time that passes between the
        // calls.
        std::int64_t expected = common::HvnMoPubManager::NewUserId();
        common::HvnMoPubManager::Instance().Initialize();
        first = common::AdsManager::instance()->userID();
        EXPECT_GT(first, 0);
        // 2^63 minus the ticks: within a second of the id made just before.
        EXPECT_LE(std::llabs(first - expected), 10'000'000LL);
        // At 10,000,000 ticks a second, 700,000,000,000,000,000 ticks are about 2,218 years.
        EXPECT_GT(first, LLONG_MAX - 700'000'000'000'000'000LL) << "near 2^63 for any date before year 2200";
    }
    {
        engine::test::HeadlessWorld world(o);  // the next run, same installation
        sdk::ads::InstallSdk(world, std::make_unique<adstest::ScriptedSdk>());
        common::HvnMoPubManager::Instance().Initialize();
        // Must be equal, not just close: an id made anew from the clock would differ from the
        // first run's.
        EXPECT_EQ(common::HvnMoPubManager::Instance().userID(), first);
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

}  // namespace

namespace {

class AdDebugLog : public adstest::AdsTest {};

TEST_F(AdDebugLog, DebugModeWritesTheKitsLinesWithoutTheFullAdUnitId) {
    // Debug mode is switched on before the ads start, so it already applies while the units are
    // set up.
    common::Settings::Patch({{"statics", {{"adDebug", true}}}});
    StartAds();
    wrapper().ShowAd(EMoPubAdType::INTERSTITIAL_AD, 1, 0, nullptr);
    sdk->events.interstitialShown.Invoke(adstest::kInterstitialId);
    sdk->events.interstitialFailed.Invoke(adstest::kInterstitialId, "no fill");
    EXPECT_TRUE(
        world.log().Contains("[common.HvnMoPubManager] [ShowAd] [INTERSTITIAL_AD] Ad will be shown."));
    // The log keeps the first four characters of the unit id and replaces the rest, so is-unit
    // appears as is-u****.
    EXPECT_TRUE(world.log().Contains(
        "[HVNGSP.Ads.HVNMoPubInterstitialAd] [MoPubManager.OnInterstitialShownEvent] adUnitId: is-u****"));
    EXPECT_TRUE(
        world.log().Contains("[HVNGSP.Ads.HVNMoPubInterstitialAd] [MoPubManager.OnInterstitialFailedEvent] "
                             "adUnitId: is-u****, errorMsg: no fill"));
    // Looks through the whole log, not just the lines above, so a full interstitial id in any
    // other message also fails the test.
    for (const auto& e : world.log().entries())
        EXPECT_EQ(e.message.find(adstest::kInterstitialId), std::string::npos) << e.message;
}

TEST_F(AdDebugLog, WithoutDebugModeTheKitStaysQuiet) {
    StartAds();
    wrapper().ShowAd(EMoPubAdType::INTERSTITIAL_AD, 1, 0, nullptr);
    sdk->events.interstitialShown.Invoke(adstest::kInterstitialId);
    for (const auto& e : world.log().entries()) {
        // The wrapper and the units write under different prefixes, so both are checked on each
        // entry.
        EXPECT_EQ(e.message.find("[common.HvnMoPubManager]"), std::string::npos) << e.message;
        EXPECT_EQ(e.message.find("[HVNGSP.Ads."), std::string::npos) << e.message;
    }
}

}  // namespace
