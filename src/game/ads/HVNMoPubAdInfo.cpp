/*
 * Stores the description of one ad unit and filters its ids on the way in.
 */
#include "game/ads/HVNMoPubAdInfo.h"

#include <utility>

namespace HVNGSP::Ads {

HVNMoPubAdInfo::HVNMoPubAdInfo(EMoPubAdType type, const std::vector<std::string>& adUnitIds,
                               Condition satisfyCondition, Hook runBeforeShown, Hook runAfterShown)
    : MopubAdType(type),
      SatisfyCondition(std::move(satisfyCondition)),
      RunBeforeShown(std::move(runBeforeShown)),
      RunAfterShown(std::move(runAfterShown)) {
    // The ids "", "a", "b" are stored as "a", "b", so GetRepresentedAdUnitId answers "a" and not
    // an empty id.
    for (const auto& id : adUnitIds)
        if (!id.empty()) AdUnitIds.push_back(id);
}

std::string HVNMoPubAdInfo::GetRepresentedAdUnitId() const {
    return AdUnitIds.empty() ? "" : AdUnitIds.front();
}

}  // namespace HVNGSP::Ads
