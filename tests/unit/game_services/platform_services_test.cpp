// The notification permission is asked for once, on the first stage clear, through the
// native bridge; the screen is kept on during play only.
#include <gtest/gtest.h>

#include "content/prefabs/scenes/SceneNames.h"
#include "engine/core/application.h"
#include "engine/core/events.h"
#include "game/common/Common.h"
#include "game/flow/PrefKeys.h"
#include "game/flow/StatusManager.h"
#include "game/native/HalvornNativeExtension.h"
#include "game/services/PlatformServices.h"
#include "sdk/device/ScriptedDevicePlugin.h"
#include "support/headless.h"

namespace {

class PlatformServicesTest : public ::testing::Test {
  protected:
    // The member initialisers below have run by the time this body starts, so plugin is ready to
    // use. The INITIALIZE answer is queued before the request is made, and the first tick delivers
    // it. The service is created on an initialised bridge and gets a frame of its own to start in.
    PlatformServicesTest() {
        plugin->QueueAnswer(R"({"action":"INITIALIZE","error_code":0,"data":{}})");
        HalvornNativeExtension::Instance()->Initialize(nullptr, "main", HvnEnums::EPlatformType::Android);
        world.Tick(0.1);
        common::PlatformServices::instance();
        world.Tick(0.1);
    }
    // Counts over the plugin's whole record, which is not cleared, so the result is a total for
    // the test so far.
    int PermissionRequests() {
        int n = 0;
        for (const auto& r : plugin->requests()) n += r["action"] == "REQUEST_PERMISSIONS" ? 1 : 0;
        return n;
    }

    engine::test::HeadlessWorld world;
    std::shared_ptr<sdk::device::ScriptedDevicePlugin> plugin =
        sdk::device::ScriptedDevicePlugin::Install(world);
};

TEST_F(PlatformServicesTest, TheFirstStageClearAsksForTheNotificationPermissionOnce) {
    world.events().Emit("GAME_FINISH", "GAME_FAILED");
    EXPECT_EQ(PermissionRequests(), 0);
    // Queued only now, after the failed stage has been shown not to ask. A status of -1 is what
    // the log below reports as DENIED.
    plugin->QueueAnswer(
        R"({"action":"REQUEST_PERMISSIONS","error_code":0,"data":{"result":[{"status":-1}]}})");
    world.events().Emit("GAME_FINISH", "GAME_CLEAR");
    // Checked before any tick: the request goes out while the event is being emitted, and only its
    // answer waits for the next frame.
    ASSERT_EQ(PermissionRequests(), 1);
    EXPECT_EQ(plugin->requests().back()["permissions"],
              engine::Json::array({"android.permission.POST_NOTIFICATIONS"}));
    world.Tick(0.1);
    EXPECT_TRUE(world.log().Contains("Notification permission: DENIED"));
    // The player refused, yet a second clear does not ask again. The stored flag records that the
    // question was asked, not that it was granted.
    world.events().Emit("GAME_FINISH", "GAME_CLEAR");
    EXPECT_EQ(PermissionRequests(), 1);
    EXPECT_EQ(world.prefs().GetInt(common::PrefKeys::NOTIFICATION_PERMISSION_ASKED, 0), 1);
}

TEST_F(PlatformServicesTest, TheScreenStaysOnDuringPlayOnly) {
    auto* status = common::StatusManager::instance();
    struct Case {
        common::GameState state;
        int sleepTimeout;
    };
    // PLAY comes twice to show that the screen is held on again after a pause. The second time the
    // expected value is written as the plain number -1, which pins the value of kNeverSleep as
    // well.
    for (const Case& c :
         {Case{common::GameState::PLAY, engine::Application::kNeverSleep}, Case{common::GameState::PAUSE, 0},
          Case{common::GameState::PLAY, -1}, Case{common::GameState::CLEAR, 0}}) {
        status->gameState = c.state;
        // The state field is written directly, so the service needs a frame to notice it and set
        // the timeout.
        world.Tick(0.1);
        EXPECT_EQ(world.app().sleepTimeout, c.sleepTimeout) << common::ToString(c.state);
    }
}

}  // namespace

namespace {

TEST(PlatformServicesStartUp, TheGameStartsThemAndTheTitleFaceLetsTheScreenSleep) {
    engine::test::HeadlessWorld world;
    world.LoadScene(scenes::GAME);
    world.Run(30, 0.1);
    // The test does not create the service itself, so finding one shows that the game's start-up
    // did.
    EXPECT_NE(common::Common::Existing<common::PlatformServices>(), nullptr);
    EXPECT_EQ(world.app().sleepTimeout, 0);
}

}  // namespace
