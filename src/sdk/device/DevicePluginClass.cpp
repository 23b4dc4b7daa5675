// Registers the desktop/headless device plugin under the native plugin's class name, so
// the game's "Android" back-end reaches it through the engine's native interop.
#include "engine/core/native_interop.h"
#include "engine/core/world.h"
#include "sdk/device/DevicePlugin.h"
#include "sdk/device/DevicePluginContract.h"

namespace sdk::device {
namespace {

class DevicePluginClass : public engine::NativeClass {
  public:
    explicit DevicePluginClass(engine::World& world)
        : plugin_(std::make_shared<DevicePlugin>(world, std::make_shared<SystemDeviceFacts>())) {}

    std::string CallStatic(const std::string& method, const std::vector<std::string>& /*args*/) override {
        if (method == "createInstance") return kInstanceField;
        if (method == "getNetworkStatus") return plugin_->getNetworkStatus();
        return "";
    }
    std::shared_ptr<engine::NativeObject> GetStatic(const std::string& field) override {
        return field == kInstanceField ? plugin_ : nullptr;
    }

  private:
    std::shared_ptr<DevicePlugin> plugin_;
};

[[maybe_unused]] const bool kRegistered =
    (engine::NativeInterop::RegisterClass(
         kPluginClassName, [](engine::World& world) { return std::make_shared<DevicePluginClass>(world); }),
     true);

}  // namespace
}  // namespace sdk::device
