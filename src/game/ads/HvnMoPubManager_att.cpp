// HvnMoPubManager: the tracking-consent report, accepted and not sent.
#include "game/ads/HvnMoPubManager.h"

namespace common {

void HvnMoPubManager::SendLogAboutAppleATT(HVNGSP::Ads::APPLE_ATT_EVENT, HVNGSP::Ads::APPLE_ATT_PLACE,
                                           AdTierType, EATTrackingManagerAuthorizationStatus) {}

}  // namespace common
