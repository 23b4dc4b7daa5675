// The house-ad SDK's configuration from the "ads.houseAds" settings: shared keys at its
// top, per-format objects "interstitial", "rewardedVideo" and "banner" overriding them;
// a missing or mistyped key keeps the SDK's default.
#pragma once

#include "sdk/ads/house_ad_sdk.h"

namespace common {

sdk::ads::HouseAdConfig HouseAdConfigFromSettings();

}  // namespace common
