#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/file_bytes.h"
#include "engine/core/haptics.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/net/fetch_http_client.h"
#include "engine/storage/save_file_store.h"
#include "engine/storage/web_pref_store.h"
#include "platform/web/web_platform.h"

namespace platform::web {

namespace {

// Mounts the data folder on IndexedDB and loads what an earlier visit stored. The
// browser's first frame comes after this resolves (main waits on Module.dataReady).
// clang-format off
EM_JS(void, tidyshelf_mount_data, (const char* folder), {
    const dir = UTF8ToString(folder);
    try { FS.mkdir(dir); } catch (e) {}
    try {
        FS.mount(IDBFS, {}, dir);
        Module["dataReady"] = false;
        FS.syncfs(true, function(err) { Module["dataReady"] = true; });
    } catch (e) {
        Module["dataReady"] = true;
    }
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist();
});
// clang-format on

// clang-format off
EM_JS(int, tidyshelf_data_ready, (), { return Module["dataReady"] !== false ? 1 : 0; });
// clang-format on

// clang-format off
EM_JS(void, tidyshelf_flush_data, (), {
    try { FS.syncfs(false, function(err) {}); } catch (e) {}
});
// clang-format on

// clang-format off
EM_JS(char*, tidyshelf_language, (), { return stringToNewUTF8(navigator.language || "en"); });
// clang-format on

// CSS pixels of one safe-area inset (0 top, 1 right, 2 bottom, 3 left), from the page's
// probe element padded by env(safe-area-inset-*).
// clang-format off
EM_JS(double, tidyshelf_safe_inset, (int side), {
    const probe = document.getElementById("safe");
    if (!probe) return 0;
    const style = window.getComputedStyle(probe);
    const names = ["paddingTop", "paddingRight", "paddingBottom", "paddingLeft"];
    return parseFloat(style[names[side]]) || 0;
});
// clang-format on

// One log line at its own console level: info lines as info, not as warnings.
// clang-format off
EM_JS(void, tidyshelf_console, (int level, const char* line), {
    const text = UTF8ToString(line);
    if (level === 2) console.error(text); else if (level === 1) console.warn(text); else console.info(text);
});
// clang-format on

// A short tick where the browser can vibrate; nothing where it cannot.
// clang-format off
EM_JS(void, tidyshelf_vibrate, (int ms), {
    if (typeof navigator.vibrate === "function") { try { navigator.vibrate(ms); } catch (e) {} }
});
// clang-format on

// The page's "rotate" prompt shows exactly when this media query matches.
// clang-format off
EM_JS(int, tidyshelf_sideways, (), {
    return window.matchMedia("(orientation: landscape) and (max-height: 600px)").matches ? 1 : 0;
});
// clang-format on

// clang-format off
EM_JS(int, tidyshelf_online, (), { return navigator.onLine ? 1 : 0; });
// clang-format on

// Save files go to the IndexedDB-backed folder; each save is flushed to the browser.
class SyncedSaveFiles : public engine::SaveFileStore {
  public:
    explicit SyncedSaveFiles(std::string folder) : inner_(std::move(folder)) {}
    bool Exists(const std::string& name) const override { return inner_.Exists(name); }
    engine::SaveFileResult Load(const std::string& name, const std::string& password, Entries& out) override {
        return inner_.Load(name, password, out);
    }
    engine::SaveFileResult Save(const std::string& name, const std::string& password,
                                const Entries& entries) override {
        auto r = inner_.Save(name, password, entries);
        if (r.ok) tidyshelf_flush_data();
        return r;
    }
    bool Delete(const std::string& name) override {
        bool ok = inner_.Delete(name);
        tidyshelf_flush_data();
        return ok;
    }

  private:
    engine::storage::FileSaveFileStore inner_;
};

std::vector<std::string> SplitFileList(const std::string& list) {
    std::vector<std::string> files;
    for (std::size_t at = 0; at < list.size();) {
        std::size_t comma = std::min(list.find(',', at), list.size());
        if (comma > at) files.push_back(list.substr(at, comma - at));
        at = comma + 1;
    }
    return files;
}

// The page's one game: the browser's callbacks (events, the animation frame) carry no
// World, so what they need is gathered here, the platform's only state. A page runs one
// game for its whole life.
struct Page {
    engine::World* world = nullptr;
    CanvasSize canvasSize;
    ScreenArea area;
    bool resized = false;
    std::function<void()> openAudio;  // the first user gesture opens the audio
    bool audioRunning = false;
    std::string canvas;  // the canvas element's selector
    long touchId = -1;   // the touch that drives the pointer, or -1
    std::function<bool(const engine::PointerEvent&)> filter;
    std::function<void(double)> frame;
    double lastMs = 0;  // the previous animation frame's time
};
Page gPage;

// Canvas CSS pixels (origin top-left) to engine screen pixels (origin bottom-left of the
// screen area).
engine::Vec2 ToScreen(double cssX, double cssY) {
    double ratio = emscripten_get_device_pixel_ratio();
    float x = static_cast<float>(cssX * ratio - gPage.area.x);
    float y = static_cast<float>(gPage.canvasSize.height - cssY * ratio - gPage.area.y);
    return {x, y};
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*) {
    gPage.resized = true;
    return EM_FALSE;
}

// Resumes every OpenAL context the browser holds suspended; once all run, later touches
// leave audio alone. Called inside a user's touch, click or key, where browsers allow it.
// clang-format off
EM_JS(int, tidyshelf_resume_audio, (), {
    let contexts = 0;
    let waiting = 0;
    try {
        if (typeof AL !== "undefined" && AL.contexts) {
            for (const key in AL.contexts) {
                const ctx = AL.contexts[key] && AL.contexts[key].audioCtx;
                if (!ctx) continue;
                ++contexts;
                if (ctx.state !== "running") {
                    ctx.resume();
                    ++waiting;
                }
            }
        }
    } catch (e) {
    }
    return contexts > 0 && waiting === 0 ? 1 : 0;
});
// clang-format on

// Touch end, mouse down: the events that let a page start audio.
void OnUserGesture() {
    if (gPage.audioRunning) return;
    if (gPage.openAudio) std::exchange(gPage.openAudio, {})();
    gPage.audioRunning = tidyshelf_resume_audio() != 0;
}

void Deliver(engine::PointerEvent::Type type, engine::Vec2 p) {
    engine::PointerEvent e{type, p};
    if (gPage.filter && gPage.filter(e)) return;
    gPage.world->input().Push(e);
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
    if (!gPage.world) return EM_FALSE;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        engine::Vec2 p = ToScreen(t.targetX, t.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHEND) OnUserGesture();
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && gPage.touchId < 0) {
            gPage.touchId = t.identifier;
            Deliver(engine::PointerEvent::Type::Down, p);
        } else if (t.identifier == gPage.touchId) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                Deliver(engine::PointerEvent::Type::Move, p);
            } else {
                Deliver(engine::PointerEvent::Type::Up, p);
                gPage.touchId = -1;
            }
        }
    }
    return EM_TRUE;  // no synthetic mouse events, no page scroll or zoom
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
    if (!gPage.world || e->button != 0) return EM_FALSE;
    engine::Vec2 p = ToScreen(e->targetX, e->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        OnUserGesture();
        Deliver(engine::PointerEvent::Type::Down, p);
    }
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) Deliver(engine::PointerEvent::Type::Move, p);
    if (type == EMSCRIPTEN_EVENT_MOUSEUP) Deliver(engine::PointerEvent::Type::Up, p);
    return EM_TRUE;
}

// Suspends every OpenAL context: a hidden page plays nothing and keeps no audio device busy.
// clang-format off
EM_JS(void, tidyshelf_suspend_audio, (), {
    try {
        if (typeof AL === "undefined" || !AL.contexts) return;
        for (const key in AL.contexts) {
            const ctx = AL.contexts[key] && AL.contexts[key].audioCtx;
            if (ctx && ctx.state === "running") ctx.suspend();
        }
    } catch (e) {
    }
});
// clang-format on

// Values set since the last commit are committed before the page may go: a hidden page can
// be discarded, and a page put away (pagehide) or frozen may never run again.
void CommitPending() {
    if (gPage.world) gPage.world->prefs().Save();
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (!gPage.world) return EM_FALSE;
    bool hidden = e->hidden != 0;
    gPage.world->NotifyFocus(!hidden);
    gPage.world->NotifyPause(hidden);
    // Here, not in a frame: a hidden page is given no frames.
    if (hidden) {
        CommitPending();
        tidyshelf_suspend_audio();
        gPage.audioRunning = false;
    } else {
        // Resumed here; where the browser wants a touch first, the next touch resumes it.
        gPage.audioRunning = tidyshelf_resume_audio() != 0;
    }
    return EM_FALSE;
}

// clang-format off
EM_JS(void, tidyshelf_on_page_leaving, (), {
    const commit = function() { Module["_tidyshelf_commit_pending"](); };
    addEventListener("pagehide", commit);
    document.addEventListener("freeze", commit);
});
// clang-format on

void LoopStep() {
    if (!tidyshelf_data_ready()) return;
    double now = emscripten_get_now();
    double dt = gPage.lastMs > 0 ? (now - gPage.lastMs) / 1000.0 : 1.0 / 60;
    gPage.lastMs = now;
    gPage.frame(std::clamp(dt, 0.0, 0.1));
}

}  // namespace

class VibrateHaptics : public engine::HapticsPort {
  public:
    void PlaySelection() override { tidyshelf_vibrate(kTickMs); }

  private:
    static constexpr int kTickMs = 10;
};

std::unique_ptr<engine::World> MakeWorld() {
    engine::WorldOptions options;
    options.realBackgroundThreads = false;  // no threads in this build: delays run on the frame clock
    auto world = std::make_unique<engine::World>(options);
    tidyshelf_mount_data(kDataFolder);
    auto& app = world->app();
    InstallPlatformServices(*world);
    app.platform = engine::RuntimePlatform::WebGL;
    app.persistentDataPath = kDataFolder;
    char* lang = tidyshelf_language();
    app.device.systemLanguage = lang;
    std::free(lang);
    app.device.deviceModel = "browser";
    app.device.operatingSystem = "Web";
    app.internetReachability = tidyshelf_online() ? engine::NetworkReachability::ViaLocalAreaNetwork
                                                  : engine::NetworkReachability::NotReachable;
    world->SetPrefs(engine::storage::MakeWebPrefStore());
    world->SetSaveFiles(std::make_unique<SyncedSaveFiles>(std::string(kDataFolder) + "/saves"));
    world->SetHttp(std::make_unique<engine::net::FetchHttpClient>());
    world->haptics().SetPort(std::make_unique<VibrateHaptics>());
    world->log().SetEchoSink([](engine::LogType type, const std::string& message) {
        const int level = type == engine::LogType::Log ? 0 : type == engine::LogType::Warning ? 1 : 2;
        tidyshelf_console(level, message.c_str());
    });
    gPage.world = world.get();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    tidyshelf_on_page_leaving();
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnResize);
    emscripten_set_orientationchange_callback(
        nullptr, EM_FALSE, [](int, const EmscriptenOrientationChangeEvent*, void*) -> EM_BOOL {
            gPage.resized = true;
            return EM_FALSE;
        });
    return world;
}

CanvasSize SyncCanvasSize(const std::string& canvasSelector) {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(canvasSelector.c_str(), &cssW, &cssH);
    double ratio = emscripten_get_device_pixel_ratio();
    CanvasSize size{std::max(1, static_cast<int>(cssW * ratio + 0.5)),
                    std::max(1, static_cast<int>(cssH * ratio + 0.5))};
    if (!(size == gPage.canvasSize))
        emscripten_set_canvas_element_size(canvasSelector.c_str(), size.width, size.height);
    gPage.canvasSize = size;
    return size;
}

void SetScreenArea(engine::World& world, const ScreenArea& area) {
    gPage.area = area;
    world.app().screenWidth = area.width;
    world.app().screenHeight = area.height;
    const double ratio = emscripten_get_device_pixel_ratio();
    world.app().dpi = static_cast<float>(96 * ratio);
    auto inset = [ratio](int side) { return static_cast<float>(tidyshelf_safe_inset(side) * ratio); };
    world.app().safeAreaInsets = {inset(3), inset(1), inset(0), inset(2)};
    world.app().sideways = tidyshelf_sideways() != 0;
}

bool TakeResized() {
    bool r = gPage.resized;
    gPage.resized = false;
    return r;
}

void OpenAudioOnFirstGesture(std::function<void()> open) {
    gPage.openAudio = std::move(open);
}

void AttachInput(engine::World& world, const std::string& canvasSelector) {
    gPage.world = &world;
    gPage.canvas = canvasSelector;
    world.input().touchSupported = true;
    const char* c = gPage.canvas.c_str();
    emscripten_set_touchstart_callback(c, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(c, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(c, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(c, nullptr, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(c, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(c, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnMouse);
}

void SetPointerFilter(std::function<bool(const engine::PointerEvent&)> filter) {
    gPage.filter = std::move(filter);
}

void ExpectLateContent(engine::World& world, const std::string& files,
                       const std::function<void(const std::string& file)>& expect) {
    for (const std::string& file : SplitFileList(files)) {
        world.audio().ExpectFile(file);
        if (expect) expect(file);
    }
}

void FetchLateContent(engine::World& world, const std::string& files,
                      std::function<void(const std::string& file, bool arrived)> done) {
    for (const std::string& file : SplitFileList(files)) {
        engine::HttpRequest request;
        request.method = "GET";
        request.url = "content/" + file;
        request.timeoutSeconds = 120;
        world.http().Send(std::move(request), [&world, file, done](const engine::HttpResponse& r) {
            const std::string path = engine::Resources::PathOf(file);
            std::error_code ec;
            std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
            const bool arrived = r.ok() && engine::WriteFileBytes(path, r.text);
            if (done) done(file, arrived);
            if (arrived) return;
            const std::string why = r.ok()           ? "it could not be written"
                                    : r.networkError ? r.error
                                                     : "HTTP " + std::to_string(r.status);
            engine::Log::Warning("Content file " + file + " did not arrive: " + why);
            world.audio().StopExpecting(file);
        });
    }
}

bool LateContentArrived(const std::string& files) {
    auto list = SplitFileList(files);
    return std::all_of(list.begin(), list.end(),
                       [](const std::string& f) { return engine::Resources::Exists(f); });
}

namespace {
void (*gWhenStoredValuesLoaded)() = nullptr;

void PollStoredValues(void*) {
    constexpr int kPollMs = 5;
    if (!engine::storage::WebPrefsLoaded()) {
        emscripten_async_call(PollStoredValues, nullptr, kPollMs);
        return;
    }
    std::exchange(gWhenStoredValuesLoaded, nullptr)();
}
}  // namespace

void WhenStoredValuesLoaded(void (*start)()) {
    gWhenStoredValuesLoaded = start;
    PollStoredValues(nullptr);
}

void RunFrames(std::function<void(double)> frame) {
    gPage.frame = std::move(frame);
    // A plain animation-frame loop: the runtime's own main-loop machinery (timers, pausing,
    // frame-rate settings) is code the page would download for nothing.
    emscripten_request_animation_frame_loop(
        [](double, void*) -> EM_BOOL {
            LoopStep();
            return EM_TRUE;
        },
        nullptr);
}

}  // namespace platform::web

extern "C" EMSCRIPTEN_KEEPALIVE void tidyshelf_commit_pending() {
    platform::web::CommitPending();
}
