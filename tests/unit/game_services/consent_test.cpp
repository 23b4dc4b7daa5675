/*
 * Follows the consent steps of GameManager frame by frame on a headless world. A step is a
 * coroutine awaited inside Probe::Around, so resumed turns true only if the step hands control
 * back, and the ticks before that measure its delay. Requests that reach the phone side land in
 * the fake plugin, which shows whether a step asked for anything. The last test loads the whole
 * game scene and times the way from the consent step to the ads.
 */
#include <gtest/gtest.h>

#include "content/prefabs/scenes/SceneNames.h"
#include "engine/core/application.h"
#include "game/ads/AdsLogController.h"
#include "game/ads/AdsManager.h"
#include "game/ads/HvnMoPubManager.h"
#include "game/flow/GameManager.h"
#include "game/native/HalvornNativeExtension.h"
#include "game/services/HvnAppsFlyerConfiguration.h"
#include "native_fake.h"
#include "support/headless.h"

namespace {

using services_test::FakeAndroidPlugin;

// Runs a GameManager sequence inside an outer one, so the test sees when (and whether)
// the awaited step hands control back.
class Probe : public engine::Component {
  public:
    // Stays false when the awaited step ends in an exception, since Around then stops at its
    // co_await. Tests that reuse the probe clear it first.
    bool resumed = false;
    engine::Task Around(engine::Task step) {
        co_await step;
        resumed = true;
    }
};

class ConsentTest : public ::testing::Test {
  protected:
    engine::test::HeadlessWorld world;
    // Declared after world because members initialise in order and Install needs the finished
    // world.
    std::shared_ptr<FakeAndroidPlugin> plugin = FakeAndroidPlugin::Install(world);
    common::GameManager* manager = nullptr;
    Probe* probe = nullptr;

    void SetUp() override {
        // A bare manager: the scene's start-up is not what these tests look at.
        engine::Object* o = world.CreateObject("GameManager");
        manager = o->AddComponent<common::GameManager>();
        manager->init = true;
        probe = world.CreateObject("Probe")->AddComponent<Probe>();
    }
    // The tick delivers the fake's answer to INITIALIZE, which arrives a frame after the request.
    // Clearing requests afterwards leaves each test with only the calls it makes itself.
    void InitBridge(HvnEnums::EPlatformType platform) {
        HalvornNativeExtension::Instance()->Initialize([](bool) {}, "Main", platform);
        world.Tick(0.05);
        plugin->requests.clear();
    }
};

TEST_F(ConsentTest, TheConsentStepIsATenthOfASecondOnEveryPlatform) {
    for (auto platform : {engine::RuntimePlatform::Android, engine::RuntimePlatform::IPhone,
                          engine::RuntimePlatform::Headless, engine::RuntimePlatform::WebGL}) {
        world.app().platform = platform;
        probe->resumed = false;
        probe->StartCoroutine(probe->Around(manager->ShowAttNativeAsync()));
        // Two ticks of 0.05 make up the 0.1 second: after the first the step must still be
        // waiting.
        world.Tick(0.05);
        EXPECT_FALSE(probe->resumed);
        world.Tick(0.05);
        EXPECT_TRUE(probe->resumed) << static_cast<int>(platform);
    }
    EXPECT_TRUE(plugin->requests.empty());
}

TEST_F(ConsentTest, RequestAttOffIosEndsAtTheBridgeCall) {
    InitBridge(HvnEnums::EPlatformType::Android);
    using Step = engine::Task (*)(common::GameManager&);
    // None of the lambdas captures anything, so they convert to plain function pointers and three
    // different member functions share one loop.
    const Step steps[] = {[](common::GameManager& m) { return m.RequestAtt(); },
                          [](common::GameManager& m) { return m.RequestAttAlwaysShow(); },
                          [](common::GameManager& m) { return m.AttShowRewardVideo(); }};
    for (Step step : steps) {
        world.log().ClearEntries();
        probe->resumed = false;
        probe->StartCoroutine(probe->Around(step(*manager)), "consent");
        world.Run(20, 0.1);
        // The bridge's exception ends both the step and the Around waiting on it, so two seconds
        // later nothing is running and resumed was never set.
        EXPECT_FALSE(probe->resumed);
        EXPECT_EQ(world.RunningTaskCount(), 0u);
        bool reported = false;
        for (const auto& e : world.log().entries())
            reported |= e.type == engine::LogType::Exception &&
                        e.message.find("iOS Support only.") != std::string::npos;
        EXPECT_TRUE(reported);
    }
    EXPECT_TRUE(plugin->requests.empty());
}

TEST_F(ConsentTest, RequestAttEndsHalfASecondAfterTheAnswer) {
    // iOS has no back-end here: the bridge refuses at once, which is the answer it gets.
    InitBridge(HvnEnums::EPlatformType::iOS);
    probe->StartCoroutine(probe->Around(manager->RequestAtt()));
    world.Tick(0.1);  // the frame's wait ends; the request is answered inside the call
    // Four ticks bring the wait to 0.4 seconds, one tick short of the half second; the next one
    // completes it.
    world.Run(4, 0.1);
    EXPECT_FALSE(probe->resumed);
    world.Tick(0.1);
    EXPECT_TRUE(probe->resumed);
}

TEST_F(ConsentTest, OpenAppDetailWaitsAFrameThenAsksTheBridge) {
    InitBridge(HvnEnums::EPlatformType::Android);
    probe->StartCoroutine(probe->Around(manager->OpenAppDetail()));
    // Nothing may be sent inside the starting call; the request belongs to the frame after.
    EXPECT_TRUE(plugin->requests.empty());
    world.Tick(0.1);
    EXPECT_TRUE(probe->resumed);
    ASSERT_EQ(plugin->requests.size(), 1u);
    EXPECT_EQ(plugin->requests[0]["action"], "OPEN_APP_DETAIL");
}

TEST_F(ConsentTest, ConsentPromptReportsAreAcceptedAndNotSent) {
    auto& wrapper = common::HvnMoPubManager::Instance();
    wrapper.SendLogAboutAppleATT(
        HVNGSP::Ads::APPLE_ATT_EVENT::Y, HVNGSP::Ads::APPLE_ATT_PLACE::REQUEST_ATT, common::AdTierType::NPU3,
        EATTrackingManagerAuthorizationStatus::ATTrackingManagerAuthorizationStatusAuthorized);
    EXPECT_TRUE(HVNGSP::AdsLogController::Instance()->queue().empty());
    EXPECT_EQ(world.http().Pending(), 0u);
}

TEST(ConsentStartUp, GoesFromTheConsentStepToTheAdsOnEveryPlatform) {
    for (auto platform : {engine::RuntimePlatform::Android, engine::RuntimePlatform::IPhone,
                          engine::RuntimePlatform::Headless, engine::RuntimePlatform::LinuxPlayer}) {
        engine::test::HeadlessWorld world;
        FakeAndroidPlugin::Install(world);
        world.app().platform = platform;
        world.LoadScene(scenes::GAME);
        // Both stay -1 until seen, and the loop gives up after 40 frames, or 2 seconds. Ads that
        // never start leave adsFrame at -1, which makes the difference below negative and fails
        // the check for 4.
        int attributionFrame = -1, adsFrame = -1;
        for (int frame = 0; frame < 40 && adsFrame < 0; ++frame) {
            world.Tick(0.05);
            if (attributionFrame < 0 && HvnAppsFlyerConfiguration::Instance()->Isinitialized())
                attributionFrame = frame;
            // The ad manager's start resets the stored watch count.
            if (world.prefs().HasKey(common::AdsManager::kWatchCountKey)) adsFrame = frame;
        }
        ASSERT_GE(attributionFrame, 0);
        // 0.1 s in the consent step, then the 0.1 s wait before the ads start.
        EXPECT_EQ(adsFrame - attributionFrame, 4) << static_cast<int>(platform);
    }
}

}  // namespace
