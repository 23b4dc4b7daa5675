// The browser game: the World wired to the page (platform/web), a WebGL 1 context on the
// page's canvas for the renderer, OpenAL audio opened by the first touch, the device
// plugin of web/js/device_plugin.js behind the native bridge, the house ads drawn over
// the game, and the launch scene.
// A lost WebGL context stops the drawing, not the game, until the browser restores it.
// The page's splash stays until the game has drawn its first picture past the bridge
// scene and the GPU has finished it, so the title face replaces it with no blank frame
// between and no stall in the frame that shows it.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/ad_overlay.h"
#include "content/prefabs/scenes/PluginTestScene.h"
#include "content/prefabs/scenes/SceneNames.h"
#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/render/viewport.h"
#include "game/common/DeploySettings.h"
#include "platform/shared/openal_output.h"
#include "platform/web/deploy_settings.h"
#include "platform/web/gpu_fence.h"
#include "platform/web/js_native_class.h"
#include "platform/web/web_platform.h"
#include "sdk/device/DevicePluginContract.h"

#ifdef TIDYSHELF_WEB_TEST_HOOK
#include "app/web_test_hook.h"
#endif

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kFontFolder = "/font";
constexpr const char* kDevicePluginObject = "tidyshelfDevice";
constexpr double kDenseScreenPixelRatio = 1.5;
// A GPU that has not finished the first picture after this many frames (a lost context, a
// driver that never signals) is not waited on any longer.
constexpr int kMostFramesWaitedForGpu = 30;

// clang-format off
EM_JS(void, tidyshelf_first_frame, (), {
    if (Module["onFirstFrame"]) Module["onFirstFrame"]();
});
// clang-format on

// clang-format off
EM_JS(void, tidyshelf_show_failure, (const char* text), {
    if (Module["onFailure"]) Module["onFailure"](UTF8ToString(text));
});
// clang-format on

// clang-format off
EM_JS(void, tidyshelf_set_version, (const char* version), {
    const device = globalThis.tidyshelfDevice;
    if (device && device.pluginInstance) device.pluginInstance.versionName = UTF8ToString(version);
});
// clang-format on

// The page address's "scene" parameter ("" without one); the caller frees the text.
// clang-format off
EM_JS(char*, tidyshelf_asked_scene, (), {
    const asked = new URLSearchParams(location.search).get("scene") || "";
    return stringToNewUTF8(asked);
});
// clang-format on

// The launch scene, or the developer's plugin test when the address asks for it and the
// build has it (a shipped build ignores the ask).
std::string FirstScene() {
    char* asked = tidyshelf_asked_scene();
    bool pluginTest = std::string(asked) == scenes::PLUGIN_TEST_SWITCH;
    std::free(asked);
    return pluginTest && engine::World::HasScene(scenes::PLUGIN_TEST) ? scenes::PLUGIN_TEST : scenes::BRIDGE;
}

struct Game {
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::render::Renderer> renderer;
    platform::web::CanvasSize canvas;
    engine::render::Viewport viewport;
    bool splashGone = false;
    // The first picture, drawn behind the splash, and the GPU's progress on it.
    bool firstPictureDrawn = false;
    platform::web::GpuFence firstPictureFence;
    int framesWaitedForGpu = 0;
    bool lateContentAsked = false;
    // Between webglcontextlost and webglcontextrestored nothing is drawn; the game plays on.
    bool contextLost = false;
};

Game* gGame = nullptr;

// A late content file the renderer draws (a shop item) rather than the audio plays.
bool IsPicture(const std::string& file) {
    return file.rfind("pictures/", 0) == 0;
}

// For the browser test's frame count.
void CountDrawnFrame() {
#ifdef TIDYSHELF_WEB_TEST_HOOK
    webtest::RecordFrameDrawn();
#endif
}

void FitScreen(Game& g) {
    g.canvas = platform::web::SyncCanvasSize(kCanvas);
    g.viewport = engine::render::PortraitViewport(g.canvas.width, g.canvas.height);
    platform::web::SetScreenArea(*g.world, {g.viewport.x, g.viewport.y, g.viewport.width, g.viewport.height});
}

// WebGL 2 where the browser has it, for its fences (the renderer itself speaks WebGL 1,
// which a WebGL 2 context runs unchanged); WebGL 1 elsewhere.
bool CreateGlContext(std::string& error) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_TRUE;
    attrs.stencil = EM_FALSE;
    // Multisampling a dense phone screen's backing store costs more than it shows: four
    // samples a pixel to fill and resolve on every drawn frame, for edges a screen of 1.5
    // device pixels per CSS pixel or more already draws finer than the eye sees.
    attrs.antialias = emscripten_get_device_pixel_ratio() < kDenseScreenPixelRatio ? EM_TRUE : EM_FALSE;
    attrs.premultipliedAlpha = EM_FALSE;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_LOW_POWER;
    // The renderer is plain WebGL 1; turning every extension on costs start-up time.
    attrs.enableExtensionsByDefault = EM_FALSE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = 0;
    for (int version : {2, 1}) {
        attrs.majorVersion = version;
        ctx = emscripten_webgl_create_context(kCanvas, &attrs);
        if (ctx <= 0 && attrs.antialias) {
            attrs.antialias = EM_FALSE;
            ctx = emscripten_webgl_create_context(kCanvas, &attrs);
        }
        if (ctx > 0) break;
    }
    if (ctx <= 0) return error = "this browser cannot draw WebGL", false;
    emscripten_webgl_make_context_current(ctx);
    return true;
}

// True once the splash may go. The first picture is the first frame past the bridge scene
// (which shows nothing) once every object has run its Start: the title face as the game set
// it up, never the frame in which it was built with every panel still showing. It is drawn
// behind the splash, into the canvas the page keeps hidden until then (a hidden canvas is
// never read back), and shown once the GPU is past it. No other frame under the splash is
// drawn: each drawn frame costs the browser a composite, and a phone's first second has
// none to spare.
bool FirstPictureReady(Game& g) {
    if (g.world->activeSceneName() == scenes::BRIDGE || !g.world->AllActiveComponentsStarted()) return false;
    if (!g.firstPictureDrawn) {
        g.firstPictureDrawn = true;
        if (g.renderer->Render(*g.world, g.canvas.width, g.canvas.height, g.viewport)) CountDrawnFrame();
        g.firstPictureFence = platform::web::GpuFence::Issue();
    }
    return !g.firstPictureFence.Pending() || ++g.framesWaitedForGpu > kMostFramesWaitedForGpu;
}

// Drawn after each Tick. An unchanged frame is not drawn: the canvas keeps showing the last
// picture (the title face drawn behind the splash, when nothing moved since).
void Draw(Game& g) {
    if (g.contextLost) return;
    if (!g.splashGone && !FirstPictureReady(g)) return;
    if (g.renderer->Render(*g.world, g.canvas.width, g.canvas.height, g.viewport)) CountDrawnFrame();
    if (!g.splashGone) {
        g.splashGone = true;
        tidyshelf_first_frame();
        return;
    }
    // Asked for a frame after the title face shows, not in the frame that shows it (the
    // page's costliest, with the canvas's first read-back).
    if (!g.lateContentAsked) {
        g.lateContentAsked = true;
        platform::web::FetchLateContent(*g.world, TIDYSHELF_WEB_LATE_CONTENT,
                                        [](const std::string& file, bool) {
                                            if (IsPicture(file)) gGame->renderer->PictureArrived(file);
                                        });
    }
}

// A GPU reset or a browser taking the context back: the game keeps its state and plays on
// undrawn, and the browser is told the page wants the context back (the handled event).
EM_BOOL OnContextLost(int, const void*, void*) {
    gGame->contextLost = true;
    gGame->renderer->ContextLost();
    engine::Log::Warning("The WebGL context was lost; drawing waits for the browser to restore it");
    return EM_TRUE;
}

EM_BOOL OnContextRestored(int, const void*, void*) {
    std::string error;
    if (!gGame->renderer->Init(kFontFolder, error)) {
        engine::Log::Error("The restored WebGL context cannot be drawn on: " + error);
        return EM_TRUE;
    }
    gGame->contextLost = false;
    engine::Log::Info("The WebGL context is back; drawing goes on");
    return EM_TRUE;
}

void Frame(double dt) {
    Game& g = *gGame;
    if (platform::web::TakeResized()) FitScreen(g);
#ifdef TIDYSHELF_WEB_TEST_HOOK
    double started = emscripten_get_now();
    g.world->Tick(dt);
    webtest::RecordFrameTime(emscripten_get_now() - started);
#else
    g.world->Tick(dt);
#endif
}

// An operator's settings.json beside the page goes over the built-in settings before
// anything reads them.
void MergeDeploySettings() {
    platform::web::DeploySettingsFetch fetched = platform::web::TakeDeploySettings();
    if (!fetched.error.empty())
        engine::Log::Warning("settings.json could not be fetched (" + fetched.error +
                             "); the built-in settings stay");
    else if (!fetched.found)
        engine::Log::Info("No settings.json beside the page; the built-in settings stay");
    if (fetched.found) common::DeploySettings::Merge(fetched.text, "settings.json");
}

void Start() {
    static Game game;
    gGame = &game;
    game.world = platform::web::MakeWorld();
    MergeDeploySettings();
    FitScreen(game);
    std::string error;
    if (!CreateGlContext(error)) {
        tidyshelf_show_failure(error.c_str());
        return;
    }
    platform::web::OpenAudioOnFirstGesture([] {
        if (auto out = platform::OpenAlOutput::Open()) gGame->world->audio().SetOutput(std::move(out));
    });
    game.renderer = std::make_unique<engine::render::Renderer>();
    if (!game.renderer->Init(kFontFolder, error)) {
        tidyshelf_show_failure(error.c_str());
        return;
    }
    // Clips and pictures the first download leaves out are on their way, not missing.
    platform::web::ExpectLateContent(*game.world, TIDYSHELF_WEB_LATE_CONTENT, [](const std::string& file) {
        if (IsPicture(file)) gGame->renderer->ExpectPicture(file);
    });
    game.renderer->ServeScreenCaptures(*game.world);
    InstallPlayerAds(*game.world);
    game.renderer->SetOverlay(&DrawAds);
    emscripten_set_webglcontextlost_callback(kCanvas, nullptr, EM_FALSE, OnContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, EM_FALSE, OnContextRestored);
    platform::web::SetPointerFilter(
        [](const engine::PointerEvent& e) { return AdsTakePointer(*gGame->world, e); });
    game.world->AddFrameObserver([] { Draw(*gGame); });

    platform::web::InstallJsNativeClass(*game.world, sdk::device::kPluginClassName, kDevicePluginObject);
    tidyshelf_set_version(game.world->app().version.c_str());
    platform::web::AttachInput(*game.world, kCanvas);
#ifdef TIDYSHELF_WEB_TEST_HOOK
    webtest::InstallTestHook(*game.world);
#endif
    game.world->LoadScene(FirstScene());
    platform::web::RunFrames(Frame);
}

}  // namespace

int main() {
    // The player's stored values and the operator's settings are both on their way while
    // the game downloads: the game starts with both.
    platform::web::WhenStoredValuesLoaded([] { platform::web::WhenDeploySettingsSettled(&Start); });
    return 0;
}
