/*
 * Routes the plugin's clipboard text to the system clipboard through GLFW, which expects that call
 * on the main thread; a missing plugin or window changes nothing.
 */
#include "sdk/device/DeviceClipboard.h"

#include <GLFW/glfw3.h>

#include "engine/core/world.h"
#include "sdk/device/DevicePlugin.h"

namespace sdk::device {

void UseWindowClipboard(engine::World& world, GLFWwindow* window) {
    DevicePlugin* plugin = DevicePlugin::Find(world);
    if (!plugin || !window) return;
    plugin->hooks.setClipboard = [window](const std::string& text) {
        glfwSetClipboardString(window, text.c_str());
    };
}

}  // namespace sdk::device
