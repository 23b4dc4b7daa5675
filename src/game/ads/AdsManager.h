// Minimal body: the ads work completes this class.
#pragma once

#include "engine/core/component.h"
#include "game/common/Common.h"

namespace common {

class AdsManager : public engine::Component {
public:
    static AdsManager* instance() { return Common::Instance<AdsManager>("(Singleton)AdsManager"); }
    void Init() {}
    void RequestBanner() {}
    void ShowBanner(bool /*shoudShow*/) {}
};

}  // namespace common
