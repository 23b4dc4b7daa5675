#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/net/fetch_http_client.h"
#include "engine/storage/local_storage_pref_store.h"
#include "engine/storage/save_file_store.h"
#include "platform/web/web_platform.h"

namespace platform::web {

namespace {

// Mounts the data folder on IndexedDB and loads what an earlier visit stored. The
// browser's first frame comes after this resolves (main waits on Module.dataReady).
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

EM_JS(int, tidyshelf_data_ready, (), { return Module["dataReady"] !== false ? 1 : 0; });

EM_JS(void, tidyshelf_flush_data, (), {
    try { FS.syncfs(false, function(err) {}); } catch (e) {}
});

EM_JS(char*, tidyshelf_language, (), { return stringToNewUTF8(navigator.language || "en"); });

EM_JS(int, tidyshelf_online, (), { return navigator.onLine ? 1 : 0; });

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

engine::World* gWorld = nullptr;

// Canvas CSS pixels (origin top-left) to engine screen pixels (origin bottom-left).
engine::Vec2 ToScreen(double cssX, double cssY) {
    double ratio = emscripten_get_device_pixel_ratio();
    float x = static_cast<float>(cssX * ratio);
    float y = static_cast<float>(gWorld->app().screenHeight - cssY * ratio);
    return {x, y};
}

std::string gCanvas;
long gTouchId = -1;

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
    if (!gWorld) return EM_FALSE;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        engine::Vec2 p = ToScreen(t.targetX, t.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && gTouchId < 0) {
            gTouchId = t.identifier;
            gWorld->input().PushDown(p);
        } else if (t.identifier == gTouchId) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                gWorld->input().PushMove(p);
            } else {
                gWorld->input().PushUp(p);
                gTouchId = -1;
            }
        }
    }
    return EM_TRUE;  // no synthetic mouse events, no page scroll or zoom
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
    if (!gWorld || e->button != 0) return EM_FALSE;
    engine::Vec2 p = ToScreen(e->targetX, e->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) gWorld->input().PushDown(p);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) gWorld->input().PushMove(p);
    if (type == EMSCRIPTEN_EVENT_MOUSEUP) gWorld->input().PushUp(p);
    return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (!gWorld) return EM_FALSE;
    bool hidden = e->hidden != 0;
    gWorld->NotifyFocus(!hidden);
    gWorld->NotifyPause(hidden);
    if (hidden) gWorld->prefs().Save();
    return EM_FALSE;
}

std::function<void(double)> gFrame;
double gLastMs = 0;

void LoopStep() {
    if (!tidyshelf_data_ready()) return;
    double now = emscripten_get_now();
    double dt = gLastMs > 0 ? (now - gLastMs) / 1000.0 : 1.0 / 60;
    gLastMs = now;
    gFrame(std::clamp(dt, 0.0, 0.1));
}

}  // namespace

std::unique_ptr<engine::World> MakeWorld() {
    engine::WorldOptions options;
    options.realBackgroundThreads = false;  // no threads in this build: delays run on the frame clock
    auto world = std::make_unique<engine::World>(options);
    tidyshelf_mount_data(kDataFolder);
    auto& app = world->app();
    app.platform = engine::RuntimePlatform::WebGL;
    app.persistentDataPath = kDataFolder;
    char* lang = tidyshelf_language();
    app.device.systemLanguage = lang;
    std::free(lang);
    app.device.deviceModel = "browser";
    app.device.operatingSystem = "Web";
    app.internetReachability = tidyshelf_online() ? engine::NetworkReachability::ViaLocalAreaNetwork
                                                  : engine::NetworkReachability::NotReachable;
    world->SetPrefs(std::make_unique<engine::storage::LocalStoragePrefStore>());
    world->SetSaveFiles(std::make_unique<SyncedSaveFiles>(std::string(kDataFolder) + "/saves"));
    world->SetHttp(std::make_unique<engine::net::FetchHttpClient>());
    gWorld = world.get();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    return world;
}

void SyncCanvasSize(engine::World& world, const std::string& canvasSelector) {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(canvasSelector.c_str(), &cssW, &cssH);
    double ratio = emscripten_get_device_pixel_ratio();
    int w = std::max(1, static_cast<int>(cssW * ratio));
    int h = std::max(1, static_cast<int>(cssH * ratio));
    emscripten_set_canvas_element_size(canvasSelector.c_str(), w, h);
    world.app().screenWidth = w;
    world.app().screenHeight = h;
    world.app().dpi = static_cast<float>(96 * ratio);
}

void AttachInput(engine::World& world, const std::string& canvasSelector) {
    gWorld = &world;
    gCanvas = canvasSelector;
    world.input().touchSupported = true;
    const char* c = gCanvas.c_str();
    emscripten_set_touchstart_callback(c, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(c, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(c, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(c, nullptr, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(c, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(c, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnMouse);
}

void RunFrames(std::function<void(double)> frame) {
    gFrame = std::move(frame);
    emscripten_set_main_loop(LoopStep, 0, 1);
}

}  // namespace platform::web
