// Test probe of the desktop game: where the things a script may press are on screen.
// Scripts drive the window with real X input (xdotool), so they need window coordinates.
#pragma once

#include <string>

#include "engine/core/world.h"
#include "engine/render/viewport.h"

// One line per active control ("ui"), visible text ("text", followed by what it shows)
// and ray-test box ("box"):
//   <kind> <object path> <window x> <window y> [text]
// in window units, origin top-left, for a window whose framebuffer is `density` times
// its size.
std::string DescribeTargets(engine::World& world, const engine::render::Viewport& viewport,
                            int framebufferHeight, float density);
