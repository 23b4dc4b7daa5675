// The desktop's application services: a page opens through the system opener with the URL
// as one argument (never read by a shell), and the device plugin's clipboard is the
// window's (run under a virtual display by with_display.sh).
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/native_interop.h"
#include "platform/desktop/desktop_services.h"
#include "sdk/device/DevicePlugin.h"
#include "sdk/device/DevicePluginContract.h"
#include "support/headless.h"

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(DesktopServices, TheOpenerGetsTheUrlAsOneArgumentAndNothingElseOpens) {
    engine::test::HeadlessWorld world;
    const std::string dir = world.dataFolder();
    const std::string spy = dir + "/opener.sh";
    const std::string out = dir + "/opened.txt";
    std::ofstream(spy) << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" << out << "'\n";
    std::filesystem::permissions(spy, std::filesystem::perms::owner_all);

    const std::string tricky = "https://operator.test/privacy?a=1;touch " + dir + "/pwned&b=$(id)";
    EXPECT_TRUE(platform::desktop::OpenWithSystem(tricky, spy));
    EXPECT_FALSE(platform::desktop::OpenWithSystem("file:///etc/passwd", spy));
    EXPECT_FALSE(platform::desktop::OpenWithSystem("javascript:alert(1)", spy));
    // The opener is a real process: wait (bounded) for it to have written.
    for (int i = 0; i < 500 && ReadAll(out).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ReadAll(out), "1|" + tricky + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir + "/pwned"));
}

TEST(DesktopServices, TheDevicePluginCopiesToTheWindowClipboard) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (with_display.sh starts one)";
    ASSERT_TRUE(glfwInit());
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(64, 64, "clipboard", nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    {
        engine::test::HeadlessWorld world;
        platform::desktop::InstallDesktopServices(world, window);
        auto* plugin = sdk::device::DevicePlugin::Find(world);
        ASSERT_NE(plugin, nullptr);
        plugin->sendMessageToNative(R"({"action":"SET_TEXT_TO_SYSTEM_CLIPBOARD","text":"코드 123"})");
        const char* text = glfwGetClipboardString(window);
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, "코드 123");
        EXPECT_TRUE(plugin->clipboardText().empty()) << "the window took it";
    }
    glfwDestroyWindow(window);
    glfwTerminate();
}

}  // namespace
