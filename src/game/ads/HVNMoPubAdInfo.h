// The description of one ad unit: its format, its ad unit ids, an extra show condition
// per placement and hooks around a show.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/ads/AdsEnums.h"

namespace HVNGSP::Ads {

class HVNMoPubAdInfo {
  public:
    using Condition = std::function<bool(int placementId)>;
    using Hook = std::function<void(int placementId)>;

    // Empty ids are dropped; the others keep their order.
    HVNMoPubAdInfo(EMoPubAdType type, const std::vector<std::string>& adUnitIds,
                   Condition satisfyCondition = {}, Hook runBeforeShown = {}, Hook runAfterShown = {});

    // The first id, or the empty text when there is none.
    std::string GetRepresentedAdUnitId() const;

    EMoPubAdType MopubAdType;
    std::vector<std::string> AdUnitIds;
    Condition SatisfyCondition;
    Hook RunBeforeShown;
    Hook RunAfterShown;
};

}  // namespace HVNGSP::Ads
