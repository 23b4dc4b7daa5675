// Minimal body: the native-bridge work completes this class.
#include "game/diagnostics/HvnPluginLogger.h"

#include "engine/core/log.h"

void HvnPluginLogger::RegisterColor(const std::string& pluginName, const std::string& color) {
    std::string c = (!color.empty() && color[0] == '#') ? color : "#" + color;
    _colors[pluginName] = c.substr(0, 7);
}

std::string HvnPluginLogger::GetColor(const std::string& pluginName) {
    auto it = _colors.find(pluginName);
    return it == _colors.end() ? "#999999" : it->second;
}

std::string HvnPluginLogger::Line(const std::string& pluginName, const std::string& className,
                                  const std::string& funcName, const std::string& msg) {
    if (PlatformType == HvnEnums::EPlatformType::EngineEditor)
        return "<color=" + GetColor(pluginName) + ">[" + pluginName + "." + className + "." + funcName +
               "]</color> " + msg;
    return "[" + pluginName + "." + className + "." + funcName + "] " + msg;
}

void HvnPluginLogger::Verbose(const std::string& pluginName, const std::string& className,
                              const std::string& funcName, const std::string& msg) {
    if (LogLevel > ELogLevel::Verbose || PlatformType == HvnEnums::EPlatformType::Unknown) return;
    engine::Log::Info(Line(pluginName, className, funcName, msg));
}

void HvnPluginLogger::Error(const std::string& pluginName, const std::string& className,
                            const std::string& funcName, const std::string& msg) {
    if (PlatformType == HvnEnums::EPlatformType::Unknown || LogLevel == ELogLevel::ErrorToServer) return;
    engine::Log::Error(Line(pluginName, className, funcName, msg));
}
