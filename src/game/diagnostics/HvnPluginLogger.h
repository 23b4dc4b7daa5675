// Minimal body: the native-bridge work completes this class.
#pragma once

#include <map>
#include <string>

#include "game/common/HvnEnums.h"

class HvnPluginLogger {
  public:
    enum class ELogLevel { Verbose = 0, Warning = 1, Error = 2, ErrorToServer = 3 };

    static inline ELogLevel LogLevel = ELogLevel::Verbose;
    static inline HvnEnums::EPlatformType PlatformType = HvnEnums::EPlatformType::Unknown;

    static void RegisterColor(const std::string& pluginName, const std::string& color);
    static std::string GetColor(const std::string& pluginName);
    static void Verbose(const std::string& pluginName, const std::string& className,
                        const std::string& funcName, const std::string& msg);
    static void Error(const std::string& pluginName, const std::string& className,
                      const std::string& funcName, const std::string& msg);

  private:
    static std::string Line(const std::string& pluginName, const std::string& className,
                            const std::string& funcName, const std::string& msg);
    static inline std::map<std::string, std::string> _colors;
};
