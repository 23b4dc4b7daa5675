// The native facade as the kit's other parts see it (the error-log collector asks it for
// the network type).
#pragma once

#include <string>

namespace HvnNativeExtention {

class IHalvornNativeExtension {
  public:
    virtual ~IHalvornNativeExtension() = default;
    virtual std::string GetNetworkStatus() = 0;
};

}  // namespace HvnNativeExtention
