// Minimal body: the native-bridge work completes this class.
#pragma once

#include <string>

namespace HvnNativeExtention {

class IHalvornNativeExtension {
  public:
    virtual ~IHalvornNativeExtension() = default;
    virtual std::string GetNetworkStatus() = 0;
};

}  // namespace HvnNativeExtention
