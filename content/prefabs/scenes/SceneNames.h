// Names of the scenes in the launch chain: bridge -> (first launch) game, or
// bridge -> logo -> game. The loading scene is available for a chain that wants it.
#pragma once

namespace scenes {

inline constexpr const char* BRIDGE = "0_Bridge";
inline constexpr const char* LOGO = "1_Logo";
inline constexpr const char* LOADING = "2_Loading";
inline constexpr const char* GAME = "3_Game";

}  // namespace scenes
