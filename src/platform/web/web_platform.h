// The web platform: a World wired to the browser — localStorage preferences, save files
// in an IndexedDB-backed folder, fetch HTTP, touch and mouse as the primary pointer,
// page visibility as pause/focus, and the frame loop handed to the browser.
//
//   int main() {
//       auto world = platform::web::MakeWorld();
//       platform::web::AttachInput(*world, "#canvas");
//       platform::web::RunFrames(*world, [&](double dt) { world->Tick(dt); render(); });
//   }
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/world.h"

namespace platform::web {

// The folder (IndexedDB-backed) that holds save files and other data.
constexpr const char* kDataFolder = "/data";

std::unique_ptr<engine::World> MakeWorld();

// Canvas size in device pixels (CSS size x devicePixelRatio); also resizes the canvas.
void SyncCanvasSize(engine::World& world, const std::string& canvasSelector);

// Pointer events of the canvas feed world.input(): the first touch or the mouse.
void AttachInput(engine::World& world, const std::string& canvasSelector);

// Calls frame(dt) once per browser animation frame with the real elapsed time (clamped).
void RunFrames(std::function<void(double dt)> frame);

}  // namespace platform::web
