// Minimal body: the native work completes this class.
#pragma once

#include <functional>
#include <string>

#include "game/common/HvnEnums.h"

class HalvornNativeExtension {
public:
    static HalvornNativeExtension* Instance() {
        static HalvornNativeExtension instance;
        return &instance;
    }
    void Initialize(std::function<void(bool)> /*onResponseCallback*/, const std::string& /*mainActivityClassName*/,
                    HvnEnums::EPlatformType /*platform*/) {}
};
