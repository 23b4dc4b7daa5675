// The placement policy: the run's tier, the completed-ads counter, the interstitial
// cool-down and the plain success flag handed to the screens.
#include <optional>

#include "ads_fixture.h"

using common::AdTierType;
using common::PlacementID;

namespace {

// Drives AdsManager through the fixture's scripted SDK and checks what it allows, counts and
// reports. Apart from the tier test, each test calls StartAds first, then moves the virtual clock
// or fires SDK events by hand. The tier depends on the stored watch count, so a count meant to set
// it must be stored before StartAds. WatchCount falls back to -99, so a missing key cannot pass
// for a count of 0.
class AdsPolicy : public adstest::AdsTest {
  protected:
    int WatchCount() { return world.prefs().GetInt(common::AdsManager::kWatchCountKey, -99); }
};

TEST_F(AdsPolicy, TierFollowsTheCountOfThePreviousRunAndTheCountRestarts) {
    struct Case {
        std::optional<int> stored;
        AdTierType tier;
    };
    // The cases sit on the band edges: up to 10 gives NPU1, 11 to 20 NPU2, 21 to 30 NPU3, 31 to 45
    // NPU4, and 46 gives NPU5. A missing count is not treated as a low one: it lands in NPU3.
    const Case cases[] = {{std::nullopt, AdTierType::NPU3}, {-7, AdTierType::NPU1},
                          {10, AdTierType::NPU1},           {11, AdTierType::NPU2},
                          {20, AdTierType::NPU2},           {21, AdTierType::NPU3},
                          {30, AdTierType::NPU3},           {31, AdTierType::NPU4},
                          {45, AdTierType::NPU4},           {46, AdTierType::NPU5}};
    auto* ads = common::AdsManager::instance();
    EXPECT_EQ(ads->adTierType, AdTierType::NPU1) << "before Init";
    for (const Case& c : cases) {
        // The pass before leaves a stored 0, so each case has to set or delete the key itself.
        if (c.stored)
            world.prefs().SetInt(common::AdsManager::kWatchCountKey, *c.stored);
        else
            world.prefs().DeleteKey(common::AdsManager::kWatchCountKey);
        ads->CheckTierSession();
        EXPECT_EQ(ads->adTierType, c.tier) << "stored " << c.stored.value_or(-1);
        EXPECT_EQ(WatchCount(), 0);
    }
}

TEST_F(AdsPolicy, InterstitialCoolDownIsStrictlyMoreThanTenSecondsOfScaledTime) {
    auto* ads = StartAds();
    // 19 frames of 0.5 s give 9.5, and one more gives 10.0. Halves add up exactly in a double, so
    // rounding cannot blur the check at the limit.
    world.Run(19, 0.5);
    EXPECT_DOUBLE_EQ(ads->currentInterstitialTime(), 9.5);
    EXPECT_FALSE(ads->CanShowInterstitial(PlacementID::STAGE_CLEAR)) << "inside the first 10 s";
    world.Tick(0.5);
    EXPECT_DOUBLE_EQ(ads->currentInterstitialTime(), 10.0);
    EXPECT_FALSE(ads->CanShowInterstitial(PlacementID::STAGE_CLEAR)) << "10.0 s is still cooling down";
    EXPECT_TRUE(world.log().Contains("쿨타임중 === 0초 남음"));

    // The 50 frames cover 25 s of unscaled time but add nothing to the cool-down. One more
    // millisecond at scale 1 is then enough, because 10.001 is above 10.
    world.time().SetTimeScale(0);
    world.Run(50, 0.5);
    EXPECT_FALSE(ads->CanShowInterstitial(PlacementID::STAGE_CLEAR)) << "time scale 0 freezes the clock";
    world.time().SetTimeScale(1);
    world.Tick(0.001);
    EXPECT_TRUE(ads->CanShowInterstitial(PlacementID::STAGE_FAILED));

    sdk->interstitialReady = false;
    EXPECT_FALSE(ads->CanShowInterstitial(PlacementID::STAGE_FAILED)) << "nothing loaded";
}

TEST_F(AdsPolicy, StartingEitherKindRestartsTheCoolDown) {
    auto* ads = StartAds();
    world.Run(30, 0.5);
    ASSERT_TRUE(ads->CanShowInterstitial(PlacementID::STAGE_CLEAR));
    // The clock goes back to 0 in the call itself, before any SDK event. The 20 frames below then
    // reach exactly 10.0, which is still refused, and 0.01 s more gets past it.
    ads->ShowRewardedVideo(PlacementID::ADD_TIME, nullptr);
    EXPECT_EQ(ads->currentInterstitialTime(), 0);
    world.Run(20, 0.5);
    EXPECT_FALSE(ads->CanShowInterstitial(PlacementID::STAGE_CLEAR));
    world.Tick(0.01);
    EXPECT_TRUE(ads->CanShowInterstitial(PlacementID::STAGE_CLEAR));
}

TEST_F(AdsPolicy, RewardedOfferNeedsOnlyALoadedVideoAndReportsExposureOnlyWhenAsked) {
    auto* ads = StartAds();
    size_t before = RecordCount();
    // No time has run since StartAds, so the interstitial cool-down would still be on; it does not
    // hold back a rewarded offer.
    EXPECT_TRUE(ads->CanShowRewardedVideo(PlacementID::ADD_TIME, false));
    EXPECT_EQ(RecordCount(), before);
    EXPECT_TRUE(ads->CanShowRewardedVideo(PlacementID::ADD_TIME, true));
    EXPECT_NE(LastRecord().find(R"("type":"1", "evt":"p")"), std::string::npos);
    sdk->rewardedReady = false;
    EXPECT_FALSE(ads->CanShowRewardedVideo(PlacementID::STAGE_CONTINUE, false));
}

TEST_F(AdsPolicy, InterstitialCountsEveryEndingRewardedOnlyASuccessWithACallback) {
    auto* ads = StartAds();
    std::vector<bool> flags;
    auto record = [&](bool shown) { flags.push_back(shown); };

    // An interstitial that fails to show still counts.
    sdk->throwOnShow = true;
    // The SDK's throw is caught and reaches the callback as false within the call, so no frame has
    // to run before the check.
    ads->ShowInterstitial(PlacementID::STAGE_CLEAR, record);
    EXPECT_EQ(flags, std::vector<bool>{false});
    EXPECT_EQ(WatchCount(), 1);
    sdk->throwOnShow = false;

    // A shown interstitial: success 0.033 s after the SDK's shown event.
    ads->ShowInterstitial(PlacementID::STAGE_CLEAR, record);
    sdk->events.interstitialShown.Invoke(adstest::kInterstitialId);
    // Four frames make 0.04 s, just past the 0.033 s delay; three would stop at 0.03 s.
    world.Run(4, 0.01);
    EXPECT_EQ(flags, (std::vector<bool>{false, true}));
    EXPECT_EQ(WatchCount(), 2);

    // A rewarded video closed without a reward does not count.
    ads->ShowRewardedVideo(PlacementID::STAGE_CONTINUE, record);
    sdk->events.rewardedClosed.Invoke(adstest::kRewardedId);
    world.Run(11, 0.1);
    EXPECT_EQ(flags, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(WatchCount(), 2);

    // A rewarded success counts only with a callback.
    ads->ShowRewardedVideo(PlacementID::ADD_TIME, record);
    sdk->events.rewardedReceivedReward.Invoke(adstest::kRewardedId, "coins", 1);
    sdk->events.rewardedClosed.Invoke(adstest::kRewardedId);
    world.Run(11, 0.1);
    EXPECT_EQ(flags.back(), true);
    EXPECT_EQ(WatchCount(), 3);
    ads->ShowRewardedVideo(PlacementID::ADD_TIME, nullptr);
    sdk->events.rewardedReceivedReward.Invoke(adstest::kRewardedId, "coins", 1);
    sdk->events.rewardedClosed.Invoke(adstest::kRewardedId);
    world.Run(11, 0.1);
    EXPECT_EQ(WatchCount(), 3);
}

TEST_F(AdsPolicy, ShowInterstitialReportsExposureWithThePlacementAndTier) {
    world.prefs().SetInt(common::AdsManager::kWatchCountKey, 31);  // NPU4
    auto* ads = StartAds();
    size_t before = RecordCount();
    ads->ShowInterstitial(PlacementID::STAGE_FAILED, nullptr);
    auto records = Records();
    ASSERT_GE(records.size(), before + 2);
    // Indexing from the earlier count keeps start-up records out of the comparison. NPU4 is
    // written as tier "3".
    EXPECT_EQ(
        records[before],
        R"({"game_code":"2012", "os":"a", "type":"2", "evt":"p", "tier":"3", "place":"2", "user_id":"4242"})");
    EXPECT_EQ(
        records[before + 1],
        R"({"game_code":"2012", "os":"a", "type":"2", "evt":"s", "tier":"3", "place":"2", "user_id":"4242"})");
    EXPECT_TRUE(world.log().Contains("---> ShowInterstitial"));
}

TEST_F(AdsPolicy, BannerIsCreatedAtTheBottomCentreAndShownOrHidden) {
    auto* ads = StartAds();
    ads->RequestBanner();
    ads->ShowBanner(true);
    ads->ShowBanner(false);
    EXPECT_EQ(sdk->Count("CreateBanner bn-unit bottom-centre 320x50"), 1);
    EXPECT_EQ(sdk->Count("ShowBanner bn-unit"), 1);
    EXPECT_EQ(sdk->Count("HideBanner bn-unit"), 1);
}

}  // namespace
