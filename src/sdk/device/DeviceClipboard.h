// Desktop front ends route the device plugin's clipboard into the window's system
// clipboard (DeviceClipboard_desktop.cpp, built with the window library). Without it the
// plugin keeps the text in memory (DevicePlugin::clipboardText).
#pragma once

struct GLFWwindow;

namespace engine {
class World;
}

namespace sdk::device {

// Call once after the window exists; the window must outlive the world's frames.
void UseWindowClipboard(engine::World& world, GLFWwindow* window);

}  // namespace sdk::device
