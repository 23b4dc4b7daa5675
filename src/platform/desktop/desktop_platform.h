// The desktop platform: a portrait GLFW window with a GL ES 2 context, the World wired to
// SQLite preferences and save files in the user's data folder, libcurl HTTP, OpenAL audio
// and real background threads, and the one frame() the loop calls.
//
//   platform::desktop::DesktopApp app({});
//   if (!app.Start(error)) ...
//   app.world().LoadScene("0_Bridge");
//   while (app.frame()) {}
//
// The window shows the 1080 x 1920 reference picture scaled to fit the screen, can be
// resized, and keeps the picture 9:16 with bars. app().screenWidth/Height are the
// letter-boxed picture's size in pixels; the mouse is the primary pointer in those pixels.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/render/viewport.h"

namespace platform::desktop {

struct Options {
    int windowWidth = 0;  // 0: fit the screen
    int windowHeight = 0;
    std::string title = "tidyshelf";
    // Preferences, save files and other data; empty: $XDG_DATA_HOME/tidyshelf (or
    // ~/.local/share/tidyshelf), overridden by TIDYSHELF_DATA_DIR.
    std::string dataFolder;
    // Baked font atlas folder; empty: TIDYSHELF_FONT_DIR from the environment or the build.
    std::string fontFolder;
    bool vsync = true;
    double maxFrameSeconds = 0.1;  // longer real frames (a stall, a drag of the window) are clamped
};

// The data folder the options name (see Options::dataFolder).
std::string DataFolder(const Options& options);

class DesktopApp {
  public:
    explicit DesktopApp(Options options);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Opens the window and GL context, the renderer, audio and storage.
    bool Start(std::string& error);
    engine::World& world() { return *world_; }
    engine::render::Renderer& renderer() { return *renderer_; }

    // One frame: window events, World::Tick with the real (clamped) time, drawing, and the
    // buffer swap. False once the window was closed or the game asked to quit; the quit
    // notification has then been delivered.
    bool frame();

    // Called after drawing, before the swap (screen captures, probes); frames that would
    // look as the last one did are not drawn, swapped or reported here.
    void SetAfterDraw(std::function<void()> fn) { afterDraw_ = std::move(fn); }
    // Sees every pointer event first; true keeps it from the game (overlays over the game).
    void SetPointerFilter(std::function<bool(const engine::PointerEvent&)> fn) {
        pointerFilter_ = std::move(fn);
    }
    // Called for keys pressed in the window (GLFW key codes).
    void SetKeyHandler(std::function<void(int key)> fn) { keyHandler_ = std::move(fn); }
    const engine::render::Viewport& viewport() const { return viewport_; }
    long long framesDrawn() const { return framesDrawn_; }
    long long framesRun() const { return framesRun_; }
    int framebufferHeight() const { return framebufferHeight_; }
    // Framebuffer pixels per window unit (2 on a double-density screen).
    float density() const;

  private:
    struct Window;
    void InstallCallbacks();
    void Pointer(engine::PointerEvent event);
    engine::Vec2 PointerAt(double windowX, double windowY) const;
    void UpdateViewport();
    void Pace(double frameStart);
    void Quit();

    Options options_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::render::Renderer> renderer_;
    engine::render::Viewport viewport_;
    int framebufferWidth_ = 0, framebufferHeight_ = 0;
    double lastTime_ = -1;
    long long framesDrawn_ = 0;
    long long framesRun_ = 0;
    bool drewThisFrame_ = false;
    bool quitDelivered_ = false;
    std::function<void()> afterDraw_;
    std::function<void(int)> keyHandler_;
    std::function<bool(const engine::PointerEvent&)> pointerFilter_;
};

}  // namespace platform::desktop
