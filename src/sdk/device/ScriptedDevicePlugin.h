// ScriptedDevicePlugin: a device plugin for tests. It records every request and answers
// only what the test queued (or nothing, to keep the handler busy), in the frame after the
// request, as the real plugin does.
//
//   auto plugin = sdk::device::ScriptedDevicePlugin::Install(world);
//   plugin->QueueAnswer(R"({"action":"GET_LANGUAGE","error_code":0,"data":{"language":"ko"}})");
//   ... call the operation, world.Tick(0.1) ...
//   EXPECT_EQ(plugin->requests().back()["action"], "GET_LANGUAGE");
//   plugin->PushMessage(R"({"action":"ON_CHANGED_NETWORK_STATUS","data":{"network_type":"WIFI"}})");
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/json.h"

#include "engine/core/native_interop.h"

namespace engine {
class World;
}

namespace sdk::device {

class ScriptedDevicePlugin : public engine::NativeClass,
                             public engine::NativeObject,
                             public std::enable_shared_from_this<ScriptedDevicePlugin> {
  public:
    explicit ScriptedDevicePlugin(engine::World& world) : world_(world) {}
    // Serves the plugin class for this world from now on.
    static std::shared_ptr<ScriptedDevicePlugin> Install(engine::World& world);

    // Answers the next request whose action matches the text's "action" (any request when the
    // text names none, e.g. a text that is not JSON).
    void QueueAnswer(std::string answerJson);
    // Delivered in the next frame whatever was asked (an unasked message).
    void PushMessage(std::string json);

    // Every request text received, and its parse (null json when it was not JSON).
    const std::vector<std::string>& requestTexts() const { return requestTexts_; }
    std::vector<engine::Json> requests() const;
    size_t pendingAnswers() const { return answers_.size(); }
    void ClearRequests() { requestTexts_.clear(); }

    std::string networkStatus = "WIFI";
    std::string instanceField = "pluginInstance";
    bool instanceMissing = false;  // the named field holds no object

    std::string CallStatic(const std::string& method, const std::vector<std::string>& args) override;
    std::shared_ptr<engine::NativeObject> GetStatic(const std::string& field) override;
    std::string Call(const std::string& method, const std::vector<std::string>& args) override;

  private:
    void Take(const std::string& request);

    engine::World& world_;
    std::vector<std::string> requestTexts_;
    std::deque<std::string> answers_;
};

}  // namespace sdk::device
