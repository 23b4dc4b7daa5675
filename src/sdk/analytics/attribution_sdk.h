// The attribution service as the game sees it: start-up with a developer key and an app
// id, named events with a map of text values, an ad-revenue module, and conversion-data
// callbacks.
//
//   auto& sdk = sdk::analytics::Attribution(world);
//   sdk.InitSDK(devKey, appId, &listener);
//   sdk.StartSDK();                       // the listener hears the conversion data later
//   sdk.SendEvent("af_ad_view", {{"AFInAppEventType.AD_VIEW", "1"}});
//   sdk.AdRevenueStart(AdRevenueSource::AdMediation);
//   sdk.LogAdRevenue({"house", "USD", 0.0125, {{"ad_unit", "..."}}});
//
// SendEvent works before and after the start. Ad revenue counts once the module has
// started. A listener must call ClearListener(this) before it goes away. Each World has
// its own SDK: whatever was installed with InstallAttribution, else the local stand-in
// (LocalAttributionSdk) with its built-in options.
#pragma once

#include <memory>
#include <string>

#include "sdk/analytics/analytics_types.h"

namespace engine {
class World;
}

namespace sdk::analytics {

class ConversionListener {
  public:
    virtual ~ConversionListener() = default;
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

enum class AdRevenueSource { AdMediation };

// The revenue of one ad impression.
struct AdRevenue {
    std::string monetizationNetwork;  // the network that served the ad
    std::string currency;             // ISO 4217 code
    double revenue = 0;
    Parameters additional;  // ad unit, format, country, precision ...
};

class AttributionSdk {
  public:
    virtual ~AttributionSdk() = default;

    virtual void InitSDK(const std::string& devKey, const std::string& appId,
                         ConversionListener* listener) = 0;
    virtual void SetIsDebug(bool debug) = 0;
    virtual void StartSDK() = 0;
    virtual void SendEvent(const std::string& name, const Parameters& values) = 0;

    virtual void AdRevenueSetIsDebug(bool debug) = 0;
    virtual void AdRevenueStart(AdRevenueSource source) = 0;
    virtual void LogAdRevenue(const AdRevenue& revenue) = 0;

    // The SDK's own log.
    virtual void AFLog(const std::string& tag, const std::string& text) = 0;
    virtual void ClearListener(ConversionListener* listener) = 0;
};

AttributionSdk& Attribution(engine::World& world);
bool HasAttribution(engine::World& world);
// Replaces a world's SDK; install before the first use so every caller sees the same one.
void InstallAttribution(engine::World& world, std::unique_ptr<AttributionSdk> sdk);

}  // namespace sdk::analytics
