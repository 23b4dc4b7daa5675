// "Android" back-end: talks to the native plugin class through the engine's native
// interop (on desktop, web and in tests the stand-in under src/sdk/device answers).
#pragma once

#include <memory>

#include "engine/core/native_interop.h"
#include "game/native/HalvornPluginBase.h"

class HalvornPluginAndroid : public HalvornPluginBase {
  public:
    static constexpr const char* kJavaClassName = "com.halvorn.plugins.common.HalvornAndroid";

    // Null (with an error line) when the plugin class or its instance cannot be reached.
    static std::unique_ptr<HalvornPluginAndroid> Create();

    void request(const HVN_Common::IHvnNativeCall& call) override;
    std::string GetNetworkStatus() override;

  private:
    std::shared_ptr<engine::NativeClass> _javaClass;
    std::shared_ptr<engine::NativeObject> _pluginInstance;
};
