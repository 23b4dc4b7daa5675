/*
 * Reaches the native plugin through the engine's interop: Create looks up the class and its
 * instance once, and the other methods use those stored handles without a check, so only an object
 * returned by Create can be used.
 */
#include "game/native/HalvornPluginAndroid.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

std::unique_ptr<HalvornPluginAndroid> HalvornPluginAndroid::Create() {
    auto plugin = std::make_unique<HalvornPluginAndroid>();
    plugin->_javaClass = engine::NativeInterop::FindClass(engine::World::Current(), kJavaClassName);
    if (!plugin->_javaClass) {
        engine::Log::Error(std::string("[HalvornPluginAndroid] Native class not found: ") + kJavaClassName);
        return nullptr;
    }
    // The call returns the name of the static field that holds the instance, hence the second
    // lookup.
    std::string field = plugin->_javaClass->CallStatic("createInstance");
    plugin->_pluginInstance = plugin->_javaClass->GetStatic(field);
    if (!plugin->_pluginInstance) {
        engine::Log::Error("[HalvornPluginAndroid] No plugin instance in field: " + field);
        return nullptr;
    }
    return plugin;
}

void HalvornPluginAndroid::request(const HVN_Common::IHvnNativeCall& call) {
    _pluginInstance->Call("sendMessageToNative", {call.GetParamString()});
}

std::string HalvornPluginAndroid::GetNetworkStatus() {
    return _javaClass->CallStatic("getNetworkStatus");
}
