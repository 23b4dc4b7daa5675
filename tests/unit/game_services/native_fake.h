// A stand-in for the phone's Java plugin class, for one test world: records every request
// the bridge hands over and answers INITIALIZE in the next frame (unless told not to).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/native_interop.h"
#include "engine/core/world.h"
#include "game/native/HalvornPluginAndroid.h"
#include "game/native/HalvornResponseHandler.h"

namespace services_test {

// A request travels from GetStatic("instance") to Instance::Call, then through Receive into
// requests. The fake has to be owned by a shared_ptr, as Install arranges, because
// shared_from_this throws otherwise. The world is held by reference and must outlive the fake.
class FakeAndroidPlugin : public engine::NativeClass, public std::enable_shared_from_this<FakeAndroidPlugin> {
  public:
    explicit FakeAndroidPlugin(engine::World& world) : world_(world) {}

    static std::shared_ptr<FakeAndroidPlugin> Install(engine::World& world) {
        auto fake = std::make_shared<FakeAndroidPlugin>(world);
        engine::NativeInterop::SetClass(world, HalvornPluginAndroid::kJavaClassName, fake);
        return fake;
    }

    bool answerInitialize = true;
    std::vector<nlohmann::json> requests;

    std::vector<nlohmann::json> RequestsOf(const std::string& action) const {
        std::vector<nlohmann::json> out;
        for (const auto& r : requests)
            if (r.value("action", "") == action) out.push_back(r);
        return out;
    }
    // Delivers an answer envelope at the start of the next frame, as the phone does.
    void Answer(const std::string& json) {
        // The task takes the world pointer and its own copy of the text, not this, so it still
        // works if the fake is gone by the next frame.
        engine::World* world = &world_;
        world_.Post([world, json] {
            engine::NativeMessages::Send(*world, HalvornResponseHandler::kObjectName, "OnResponseCallback",
                                         json);
        });
    }

    std::string CallStatic(const std::string& method, const std::vector<std::string>&) override {
        if (method == "createInstance") return "instance";
        if (method == "getNetworkStatus") return "WIFI";
        return "";
    }
    std::shared_ptr<engine::NativeObject> GetStatic(const std::string& field) override {
        if (field != "instance") return nullptr;
        // Each call hands out a new Instance, but they all share this fake, so requests gather in
        // one list.
        return std::make_shared<Instance>(shared_from_this());
    }

  private:
    struct Instance : engine::NativeObject {
        explicit Instance(std::shared_ptr<FakeAndroidPlugin> owner) : owner(std::move(owner)) {}
        std::string Call(const std::string& method, const std::vector<std::string>& args) override {
            // Only the first argument of sendMessageToNative is read; other methods are ignored
            // and answer with empty text.
            if (method == "sendMessageToNative" && !args.empty()) owner->Receive(args[0]);
            return "";
        }
        std::shared_ptr<FakeAndroidPlugin> owner;
    };

    void Receive(const std::string& text) {
        auto request = nlohmann::json::parse(text, nullptr, false);
        requests.push_back(request);
        // Text that failed to parse is recorded too, as a discarded value. is_object comes first
        // here because value() throws on anything that is not an object.
        if (answerInitialize && request.is_object() && request.value("action", "") == "INITIALIZE")
            Answer(R"({"action":"INITIALIZE","error":false,"error_code":0,"error_msg":"","data":{}})");
    }

    engine::World& world_;
};

}  // namespace services_test
