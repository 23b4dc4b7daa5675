/*
 * Carries calls both ways between the engine and page objects. Outgoing calls name their target by
 * a JSON path from globalThis, which is walked afresh on each call, so C++ holds no JavaScript
 * reference. Incoming messages arrive through an exported C function and are posted to the current
 * world.
 */
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/json.h"

#include "engine/core/native_interop.h"
#include "platform/web/js_native_class.h"

namespace platform::web {

namespace {

// Calls globalThis[path[0]][path[1]]...[method](...args) with the arguments as a JSON
// array of texts; the answer is a text, "" when anything is missing or throws.
// clang-format off
EM_JS(char*, tidyshelf_js_call, (const char* pathJson, const char* method, const char* argsJson), {
    let result = "";
    try {
        let target = globalThis;
        // A missing link turns target into undefined instead of throwing, so the path ["a","b"]
        // with no global a ends quietly with an empty answer.
        for (const key of JSON.parse(UTF8ToString(pathJson))) target = target ? target[key] : undefined;
        const fn = target ? target[UTF8ToString(method)] : undefined;
        if (typeof fn === "function") {
            const r = fn.apply(target, JSON.parse(UTF8ToString(argsJson)));
            // Only undefined and null become the empty text; false comes back as "false" and 0 as
            // "0".
            if (r !== undefined && r !== null) result = String(r);
        }
    } catch (e) {
        console.warn("native call failed: " + e);
    }
    return stringToNewUTF8(result);
});
// clang-format on

// clang-format off
EM_JS(int, tidyshelf_js_has_object, (const char* pathJson), {
    try {
        let target = globalThis;
        for (const key of JSON.parse(UTF8ToString(pathJson))) target = target ? target[key] : undefined;
        return target !== null && typeof target === "object" ? 1 : 0;
    } catch (e) {
        return 0;
    }
});
// clang-format on

// The page's way back: texts are copied into wasm memory, handed over, freed there.
// clang-format off
EM_JS(void, tidyshelf_js_install_sender, (), {
    globalThis.tidyshelfNative = globalThis.tidyshelfNative || {};
    globalThis.tidyshelfNative.send = function(objectName, method, text) {
        Module["_tidyshelf_native_send"](stringToNewUTF8(String(objectName)), stringToNewUTF8(String(method)),
                                         stringToNewUTF8(String(text)));
    };
});
// clang-format on

std::string TakeText(char* p) {
    // The copy must come before the free; a null pointer gives an empty text.
    std::string s = p ? p : "";
    std::free(p);
    return s;
}

std::string Call(const engine::Json& path, const std::string& method, const std::vector<std::string>& args) {
    // The dumped JSON strings are temporaries that live until this full expression ends, which
    // covers the synchronous JavaScript call reading their pointers.
    return TakeText(
        tidyshelf_js_call(path.dump().c_str(), method.c_str(), engine::Json(args).dump().c_str()));
}

class JsObject : public engine::NativeObject {
  public:
    explicit JsObject(engine::Json path) : path_(std::move(path)) {}
    std::string Call(const std::string& method, const std::vector<std::string>& args) override {
        // The web:: qualifier is needed because this member Call hides the namespace function of
        // the same name.
        return web::Call(path_, method, args);
    }

  private:
    engine::Json path_;
};

class JsClass : public engine::NativeClass {
  public:
    explicit JsClass(std::string jsObject) : path_(engine::Json::array({std::move(jsObject)})) {}
    std::string CallStatic(const std::string& method, const std::vector<std::string>& args) override {
        return Call(path_, method, args);
    }
    std::shared_ptr<engine::NativeObject> GetStatic(const std::string& field) override {
        // Works on a copy so the class's own path stays one key long: ["examplePlugin"] with field
        // "listener" gives ["examplePlugin","listener"]. An empty field, or a value that is null,
        // a function or a plain text or number, yields nullptr.
        engine::Json path = path_;
        path.push_back(field);
        if (field.empty() || !tidyshelf_js_has_object(path.dump().c_str())) return nullptr;
        return std::make_shared<JsObject>(std::move(path));
    }

  private:
    engine::Json path_;
};

}  // namespace

void InstallJsNativeClass(engine::World& world, const std::string& className, const std::string& jsObject) {
    // Installing a second class sets an equivalent send function again and keeps any other members
    // of tidyshelfNative.
    tidyshelf_js_install_sender();
    engine::NativeInterop::SetClass(world, className, std::make_shared<JsClass>(jsObject));
}

}  // namespace platform::web

// The C linkage and keep-alive mark give the export the exact name that send looks up on Module.
extern "C" EMSCRIPTEN_KEEPALIVE void tidyshelf_native_send(char* objectName, char* method, char* text) {
    // All three buffers are taken before the world check, so they are freed even when there is no
    // world to receive the message.
    std::string o = platform::web::TakeText(objectName);
    std::string m = platform::web::TakeText(method);
    std::string t = platform::web::TakeText(text);
    engine::World* world = engine::World::TryCurrent();
    if (!world) return;
    // The texts are captured by value because the posted function runs after this call has
    // returned.
    world->Post([world, o, m, t] { engine::NativeMessages::Send(*world, o, m, t); });
}
