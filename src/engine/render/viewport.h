// Viewport math shared by the desktop and web front ends: the 9:16 picture letter-boxed
// into a framebuffer, and pointer positions turned into engine screen pixels.
//
//   Viewport vp = LetterboxViewport(fbWidth, fbHeight);     // GL viewport, origin bottom-left
//   world.app().screenWidth = vp.width; ...
//   Vec2 p = WindowToScreen(cursorX, cursorY, windowW, windowH, fbWidth, fbHeight, vp);
#pragma once

#include "engine/core/math.h"

namespace engine::render {

inline constexpr int kAspectWidth = 9;
inline constexpr int kAspectHeight = 16;

// A rectangle of framebuffer pixels with the origin at the bottom left.
struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Viewport&) const = default;
};

// The largest 9:16 rectangle centred in the framebuffer (bars left/right or top/bottom).
// Never smaller than 1 x 1 while the framebuffer has pixels.
Viewport LetterboxViewport(int framebufferWidth, int framebufferHeight);

// The game's picture: the whole framebuffer when it is 9:16 or taller (a tall phone's
// extra height goes to the board, no bars); a wider one is letter-boxed to 9:16.
Viewport PortraitViewport(int framebufferWidth, int framebufferHeight);

// A window-coordinate pointer (origin top-left, window units, which differ from
// framebuffer pixels on high-density screens) to engine screen pixels: relative to the
// viewport, origin bottom-left. Points in the bars lie outside [0, width) x [0, height).
Vec2 WindowToScreen(double windowX, double windowY, int windowWidth, int windowHeight, int framebufferWidth,
                    int framebufferHeight, const Viewport& viewport);

// A window size that shows the 1080 x 1920 reference picture scaled to fit within the
// given work area (a monitor minus a margin), keeping 9:16.
void FitPortraitWindow(int areaWidth, int areaHeight, int& outWidth, int& outHeight);

}  // namespace engine::render
