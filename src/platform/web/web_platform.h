// The web platform: a World wired to the browser — preferences in IndexedDB (with a
// localStorage copy), save files in an IndexedDB-backed folder, fetch HTTP, touch and
// mouse as the primary pointer, page visibility as pause/focus (a hidden page commits its
// values and suspends its audio; pagehide and freeze commit too), and the frame loop
// handed to the browser.
//
//   int main() { platform::web::WhenStoredValuesLoaded(&Start); }
//   void Start() {
//       auto world = platform::web::MakeWorld();
//       auto size = platform::web::SyncCanvasSize("#canvas");
//       platform::web::SetScreenArea(*world, {0, 0, size.width, size.height});
//       platform::web::AttachInput(*world, "#canvas");
//       platform::web::OpenAudioOnFirstGesture([&] { /* open the audio output */ });
//       platform::web::RunFrames([&](double dt) { world->Tick(dt); });
//   }
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace platform::web {

// The folder (IndexedDB-backed) that holds save files and other data.
constexpr const char* kDataFolder = "/data";

// Runs `start` once the page has loaded the player's stored values (MakeWorld's preference
// store reads them, and every read of the game is synchronous); at once when it has.
void WhenStoredValuesLoaded(void (*start)());

std::unique_ptr<engine::World> MakeWorld();
// Pages the game opens (OpenURL) go to a new tab; sleepTimeout kNeverSleep holds a screen
// wake lock. MakeWorld installs them.
void InstallPlatformServices(engine::World& world);

struct CanvasSize {
    int width = 1, height = 1;
    bool operator==(const CanvasSize&) const = default;
};

// Sizes the canvas's drawing buffer to its CSS size x devicePixelRatio and returns it.
CanvasSize SyncCanvasSize(const std::string& canvasSelector);

// The part of the canvas the game draws in, in device pixels from the bottom left: it
// becomes the engine's screen (app().screenWidth/Height) and pointer positions are
// measured from its corner.
struct ScreenArea {
    int x = 0, y = 0, width = 1, height = 1;
};
void SetScreenArea(engine::World& world, const ScreenArea& area);

// True once since the last call when the window was resized or turned.
bool TakeResized();

// Browsers start audio only inside a user's touch or click: `open` runs in the first one on
// the canvas (opening audio before costs start-up time for a context that cannot play),
// and every OpenAL context is resumed on each such gesture until all of them run.
void OpenAudioOnFirstGesture(std::function<void()> open);

// Pointer events of the canvas feed world.input(): the first touch or the mouse.
void AttachInput(engine::World& world, const std::string& canvasSelector);

// Sees every pointer event first; an event it takes (returns true for) never reaches the
// game (an ad drawn over the game takes presses on itself).
void SetPointerFilter(std::function<bool(const engine::PointerEvent&)> filter);

// Calls frame(dt) once per browser animation frame with the real elapsed time (clamped),
// from the next animation frame on; returns at once (main may return, the game runs on).
void RunFrames(std::function<void(double dt)> frame);

// Content left out of the first download (comma-separated files relative to the content
// folder, served under content/ beside the page) follows once the game is on screen: each
// file lands in the content folder as it arrives. Until then the game finds it missing;
// ExpectLateContent, at start, tells the audio those clips are on their way, not lost, and
// `expect` of every file (for the pictures); FetchLateContent tells `done` of each file once
// it has landed (true) or will not (false).
void ExpectLateContent(engine::World& world, const std::string& files,
                       const std::function<void(const std::string& file)>& expect = {});
void FetchLateContent(engine::World& world, const std::string& files,
                      std::function<void(const std::string& file, bool arrived)> done = {});
bool LateContentArrived(const std::string& files);

}  // namespace platform::web
