// The developer's plugin test scene: every native-bridge operation and ad wrapper call,
// tried by hand. Only a development build has it; nothing in the game leads to it.
//   desktop: tidyshelf --scene plugin-test        web: index.html?scene=plugin-test
#pragma once

namespace scenes {

inline constexpr const char* PLUGIN_TEST = "9_PluginTest";
// What the desktop's --scene and the page's ?scene= take for it.
inline constexpr const char* PLUGIN_TEST_SWITCH = "plugin-test";

}  // namespace scenes
