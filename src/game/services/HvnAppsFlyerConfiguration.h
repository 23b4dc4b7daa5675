// Starts the attribution SDK and forwards events to it; also its conversion-data listener.
//
//   HvnAppsFlyerConfiguration::Instance()->Initialze();       // once, at start-up
//   HvnAppsFlyerConfiguration::SendEvent("af_ad_view", {{"AFInAppEventType.AD_VIEW", "1"}});
//
// SendEvent needs no start and no analytics readiness; LogAdRevenue counts once
// Initialze has started the ad-revenue module. APP_ID comes from the setting
// "statics.androidAppId" and DEV_KEY from "services.attribution.devKey" (never logged).
#pragma once

#include <string>

#include "engine/core/component.h"
#include "game/services/AnalyticsEvents.h"
#include "sdk/ads/mediation_sdk.h"
#include "sdk/analytics/attribution_sdk.h"

class HvnAppsFlyerConfiguration : public engine::Component, public sdk::analytics::ConversionListener {
  public:
    HvnAppsFlyerConfiguration();

    static HvnAppsFlyerConfiguration* Instance();

    std::string APP_ID;
    std::string DEV_KEY;

    void Initialze() { Initialze(DEV_KEY, APP_ID); }
    void Initialze(const std::string& devKey, const std::string& appID);
    static void SendEvent(const std::string& eventName, const common::EventParameters& eventValues);
    // One impression's revenue, to the attribution SDK's ad-revenue module.
    static void LogAdRevenue(const sdk::ads::ImpressionData& impression);
    bool Isinitialized() const { return _initialized; }

    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

    void OnDestroy() override;

  private:
    bool _initialized = false;
};
