// A headless world with the native bridge's pieces at hand. The kit's logger is switched on
// (platform Android) so tests can read its lines; it is switched off again afterwards.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/application.h"
#include "game/diagnostics/HvnPluginLogger.h"
#include "game/native/HalvornNativeExtension.h"
#include "game/native/HalvornResponseHandler.h"
#include "sdk/device/ScriptedDevicePlugin.h"
#include "support/headless.h"

namespace nativetest {

class NativeTest : public ::testing::Test {
  protected:
    NativeTest() { HvnPluginLogger::PlatformType = HvnEnums::EPlatformType::Android; }

    HalvornResponseHandler* handler() { return HalvornResponseHandler::Instance(); }
    HalvornNativeExtension* native() { return HalvornNativeExtension::Instance(); }
    bool Logged(const std::string& line) { return world.log().Contains(line); }
    // A kit trace line of the facade: "[HvnNativeExtension.HvnNativeExtension.<func>] <msg>".
    bool Traced(const std::string& func, const std::string& msg) {
        return Logged("[HvnNativeExtension.HvnNativeExtension." + func + "] " + msg);
    }

    // Initialises the facade on a scripted plugin whose INITIALIZE answer is `initAnswer`, and
    // delivers that answer.
    void InitializeScripted(HvnEnums::EPlatformType platform = HvnEnums::EPlatformType::Android,
                            const std::string& initAnswer =
                                R"({"action":"INITIALIZE","error_code":0,"data":{"free_space_mb":100}})") {
        plugin->QueueAnswer(initAnswer);
        handler()->InitPlugin(HvnEnums::EPlatformType::Android);
        native()->Initialize(nullptr, "com.tidyshelf.game.MainActivity", platform);
        world.Tick(0.1);
        ASSERT_TRUE(native()->IsInited());
    }

    engine::test::HeadlessWorld world;
    std::shared_ptr<sdk::device::ScriptedDevicePlugin> plugin =
        sdk::device::ScriptedDevicePlugin::Install(world);
};

}  // namespace nativetest
