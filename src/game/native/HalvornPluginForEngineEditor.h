// Editor back-end: answers every request at once, inside the call, with an empty success.
#pragma once

#include "game/native/HalvornPluginBase.h"

class HalvornPluginForEngineEditor : public HalvornPluginBase {
  public:
    void request(const HVN_Common::IHvnNativeCall& call) override;
    std::string GetNetworkStatus() override;
};
