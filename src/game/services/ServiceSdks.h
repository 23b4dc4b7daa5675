// The outside SDKs of the current world, as game code reaches them.
//
//   common::ServiceSdks::Analytics().LogEvent("Time_Add_Use", {});
//   common::ServiceSdks::Attribution().SendEvent("af_ad_view", {{"AFInAppEventType.AD_VIEW", "1"}});
//
// A test or a front end puts its own SDK in place with sdk::analytics::InstallAnalytics /
// InstallAttribution (or sdk::ads::InstallSdk) before the first use; otherwise the first
// use installs the local stand-in, configured from the settings ("services.collector.*",
// "ads.houseAds") with the game's clock.
#pragma once

#include <memory>

#include "sdk/ads/mediation_sdk.h"
#include "sdk/analytics/analytics_sdk.h"
#include "sdk/analytics/attribution_sdk.h"
#include "sdk/analytics/event_sink.h"

namespace common::ServiceSdks {

sdk::analytics::AnalyticsSdk& Analytics();
sdk::analytics::AttributionSdk& Attribution();
std::shared_ptr<sdk::ads::MediationSdk> Ads();

sdk::analytics::SinkOptions SinkOptionsFromSettings();

}  // namespace common::ServiceSdks
