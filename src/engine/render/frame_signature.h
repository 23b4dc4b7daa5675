// FrameSignature: a hash of everything the renderer would draw for a world — cameras,
// meshes, labels, sprites, particles, the UI canvases and the overlay hook's drawing — so
// a frame that would come out the same as the last one drawn need not be drawn at all.
// Canvas rectangles are hashed in whole screen pixels: a bar that creeps by a fraction
// of a pixel changes no pixel worth a frame.
//
//   std::uint64_t s = FrameSignature(world, overlay, fbWidth, fbHeight, viewport);
//   if (s != lastDrawn) { draw; lastDrawn = s; }
#pragma once

#include <cstdint>

#include "engine/render/renderer.h"

namespace engine::render {

std::uint64_t FrameSignature(World& world, const Renderer::Overlay& overlay, int framebufferWidth,
                             int framebufferHeight, const Viewport& viewport);

}  // namespace engine::render
