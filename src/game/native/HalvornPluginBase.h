// Back-ends of the native channel: they hand one request over to the native side.
#pragma once

#include <string>

#include "game/native/HvnNativeCall.h"

class HalvornPluginBase {
  public:
    virtual ~HalvornPluginBase() = default;
    virtual void request(const HVN_Common::IHvnNativeCall& call) = 0;
    virtual std::string GetNetworkStatus() = 0;
};

// The engine's reachability as the native side's network words.
std::string NetworkWordFromReachability();
